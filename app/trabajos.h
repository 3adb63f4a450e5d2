// The runs the command line can ask for, one runner per job option of the command
// line's table, and the exit status of each outcome: 0 done, 1 refused or failed with
// a message, 2 could not start (no connection, no display for a window), 3 written
// with records to review.
#pragma once
#include <QString>
#include "base/resultado.h"

struct LineaDeComandos;

int EstadoDeSalida(base::Resultado resultado);

// The runner of a job option ("--remitos"); null when the option has none.
using Corredor = int (*)(const LineaDeComandos&);
Corredor CorredorDe(const QString& trabajo);

// The main window, shown, until it is closed (the run without a job option).
int CorrerVentana(const LineaDeComandos& l);

// Whether the environment gives Qt a screen: a platform that needs none (offscreen,
// minimal, vnc …), or an X11 or Wayland display for the one chosen.
bool HayPantalla();
