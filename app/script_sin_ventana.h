// --script FILE: the suite's start-up on the parameter string, then the script runner
// on the main connection in collect mode, with the headless operator (a table-deleting
// script is refused: the access code cannot be typed).
#pragma once
#include <QString>

// Exit status: 0 when the script ran to its end with no error logged, 1 otherwise
// (the log's path is printed), 2 when there is no connection.
int EjecutarScriptSinVentana(const QString& parametros, const QString& script);
