// The door of the article quick-create window from the command line
// (rmautoimpr PARAMETERS --alta-articulo [BARCODE]): the program's start-up, then the
// window with the barcode filled; its result is printed for the caller.
#pragma once
#include <QString>
#include <cstdio>

// Whether a window can be shown at all, judged from the environment before the Qt
// application exists (an X or Wayland display, or a platform plugin that is not
// "offscreen" or "minimal"). Without one the caller reports it and ends with 2.
bool HayPantallaParaVentanas();
QString MensajeSinPantalla();

// Runs with the Qt application and the operator already in place: 2 (and the message
// on stderr) on a platform without interaction, otherwise AltaArticuloConInicio with
// stdout.
int PuertaAltaArticulo(const QString& codigoBarras);
// The start-up (2 when it ends the program), the modal window with the barcode filled,
// then CodArtNuevo and a line end on `salida` when an article was created. Returns 0
// when one was created, 1 otherwise.
int AltaArticuloConInicio(const QString& codigoBarras, std::FILE* salida);
