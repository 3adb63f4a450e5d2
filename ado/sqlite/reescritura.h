// The rewrite passes of one statement (see translate.cpp for the constructs).
#pragma once
#include <QStringList>
#include "ado/sqlite/catalogo.h"
#include "ado/dialecto/tokens.h"

namespace ado::sqlite {

// The SQLite text of one statement of the suite's dialect; several texts when one
// ALTER TABLE ... ADD adds several columns. `v` is rewritten in place.
QStringList Reescribir(dialecto::tokens::V& v, const Catalogo& catalogo);

}  // namespace ado::sqlite
