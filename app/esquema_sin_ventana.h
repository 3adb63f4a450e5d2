// --crear-esquema [--demo]: the company's schema (and the demo company) created in the
// database the suite's parameter string connects to, on any server: the SQLite file of
// @dbname (created when missing) on @server=sqlite, otherwise the server's own script
// through the connection (sign-in failures as the suite reports them).
#pragma once
#include <QString>

// Exit status: 0 created, 1 the script failed (nothing of it remains), 2 no connection.
int CrearEsquemaSinVentana(const QString& parametros, bool demo);
