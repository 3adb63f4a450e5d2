// The layout version of a company file (PRAGMA user_version) and the upgrade of a file
// written by an earlier layout. Version 0 declared the program's own collations CI and
// FECHA, which only the program registers; version 1 declares NOCASE and RTRIM, which
// stock SQLite knows, and adds the indexes of the month queries.
#pragma once
#include <sqlite3.h>
#include <QString>

namespace ado::sqlite {

inline constexpr int kVersionEsquema = 1;

// Brings the open file `db` to kVersionEsquema, in one transaction that keeps every row:
// each table declared with the old collations is rebuilt with the new ones, its indexes,
// views and triggers re-created. A file with no tables of the earlier layout is left as
// it is (a new file gets its version from the schema script). False with `mensaje` set
// when the file is newer than the program or the upgrade failed (nothing changed then).
bool AsegurarVersion(sqlite3* db, QString& mensaje);

}  // namespace ado::sqlite
