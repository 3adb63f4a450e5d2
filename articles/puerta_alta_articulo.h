// The door of the article quick-create window from the command line
// (rmautoimpr PARAMETERS --alta-articulo [BARCODE]): the program's start-up, then the
// window with the barcode filled; its result is printed for the caller.
#pragma once
#include <QString>

// Whether a window can be shown at all, judged from the environment before the Qt
// application exists (an X or Wayland display, or a platform plugin that is not
// "offscreen" or "minimal"). Without one the caller reports it and ends with 2.
bool HayPantallaParaVentanas();
QString MensajeSinPantalla();

// Runs with the Qt application and the operator already in place: start-up (2 when it
// ends the program), the modal window, then CodArtNuevo on stdout followed by a line
// end when an article was created. Returns 0 when one was created, 1 otherwise.
int PuertaAltaArticulo(const QString& codigoBarras);
