// The embedded provider: one SQLite file per database, the suite's SQL Server dialect
// translated at execution time (translate.cpp), the server's text comparison and
// functions registered on the connection (funciones.cpp), dates stored as ISO text in
// DATE/DATETIME columns and read back as Date values (tipos_sqlite.cpp).
#pragma once
#include <QString>
#include <memory>
#include "ado/provider.h"
#include "ado/sqlite/tipos_sqlite.h"

namespace ado::sqlite {

// Opens the existing database file `archivo`; `nombre` is the database name the
// connection string gave. A missing file or a file that is not a database fails.
std::unique_ptr<Provider> AbrirProveedorSqlite(const QString& archivo, const QString& nombre, long plazo,
                                               Errors& errores);

}  // namespace ado::sqlite
