// Rewrites of the suite's SQL Server dialect that every translated server needs, on
// the token list of tokens.h: table hints, "dbo." owners, DELETE without FROM, "+"
// between texts, TOP n as LIMIT, and the split of a column list at its top-level
// commas. Each pass changes only what it names; no literal's content is ever touched.
#pragma once
#include <utility>
#include <vector>
#include "ado/dialecto/tokens.h"

namespace ado::dialecto {

// with(nolock), WITH (NOLOCK, ROWLOCK) and a bare (nolock) after a table name disappear.
void QuitarSugerencias(tokens::V& v);

// "dbo.x" -> "x", "base.dbo.x" and "base..x" -> "x".
void QuitarPropietarios(tokens::V& v);

// "DELETE t WHERE ..." -> "DELETE FROM t WHERE ...".
void CompletarDeleteSinFrom(tokens::V& v);

// "+" next to a text literal (and not next to a number) -> "||": "'Remitos ' + x" joins
// texts; "'1' + 2" stays an addition, as the suite's server converts the text then.
void ConcatenarTextos(tokens::V& v);

// TOP n, TOP (n), TOP n PERCENT [WITH TIES] -> LIMIT at the end of their SELECT (inside
// subqueries too); TOP 100 PERCENT disappears.
void TopComoLimit(tokens::V& v);

// The pieces of [desde, hasta) between commas at parenthesis depth 0, as ranges.
std::vector<std::pair<int, int>> PartesPorComa(const tokens::V& v, int desde, int hasta);

// The ALTER TABLE ... ADD of the statement: the index of ADD (or -1), whether COLUMN
// follows it, and its column definitions as ranges.
struct AgregadoDeColumnas {
    int add = -1;
    bool conColumn = false;
    std::vector<std::pair<int, int>> columnas;
};
AgregadoDeColumnas ColumnasAgregadas(const tokens::V& v);

}  // namespace ado::dialecto
