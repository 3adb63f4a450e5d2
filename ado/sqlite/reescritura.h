// The rewrite passes of one statement (see translate.cpp for the constructs).
#pragma once
#include <QStringList>
#include "ado/sqlite/catalogo.h"
#include "ado/dialecto/tokens.h"

namespace ado::sqlite {

// The SQLite text of one statement of the suite's dialect; several texts when one
// ALTER TABLE ... ADD adds several columns. `v` is rewritten in place.
QStringList Reescribir(dialecto::tokens::V& v, const Catalogo& catalogo);

// What the rewrite reads in the content of a text literal ('text', quotes included,
// closed): whether it is a date text (converted where it meets a date column) and, when
// it compares by bytes, its length (SUBSTRING(column, 1, n) = 'text' becomes substr).
// Everything else the rewrite does depends on where a literal stands, not on what it
// holds: two literals of the same form in the same place are rewritten alike.
int FormaDeLiteral(const QString& literal);

}  // namespace ado::sqlite
