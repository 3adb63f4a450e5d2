// Names that the suite's code places in a statement outside quotes (tables, views,
// columns): they come from the command line, tables, the lookup definitions file or
// saved state, so each is checked as a name before it becomes part of a statement.
// A name is one to three parts joined by "." (owner and database prefixes, "dbo..X"
// leaves the middle one empty), each part letters, digits and "_" (the first not a
// digit; "#" allowed first for temporary tables, "@" for the "@Admin_" names the
// synonym rewriting resolves) or a [bracketed] name without "]" inside. Nothing else (blanks, quotes, ";", "--",
// parentheses) passes.
#pragma once
#include <QString>

namespace base {

bool EsNombreSql(const QString& nombre);

// Throws the runtime's "invalid procedure call or argument" naming what the text was
// meant to be ("tabla", "columna") when `nombre` is not a name; returns it otherwise.
const QString& NombreSql(const QString& nombre, const char* que);

// A comma-separated list of names (a column list), blanks around each allowed.
bool EsListaDeNombresSql(const QString& lista);

}  // namespace base
