// Rewrites of the suite's SQL Server dialect that every translated server needs, on
// the token list of tokens.h: table hints, "dbo." owners, DELETE without FROM, "+"
// between texts, TOP n as LIMIT, and the split of a column list at its top-level
// commas. Each pass changes only what it names; no literal's content is ever touched.
#pragma once
#include <optional>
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

// The columns a CREATE TABLE or an ALTER TABLE ... ADD defines, with CLUSTERED,
// NONCLUSTERED and the storage clauses after a CREATE's list (ON [PRIMARY],
// TEXTIMAGE_ON [PRIMARY]) removed from the statement.
struct DefinicionDeTabla {
    enum class Clase { Ninguna, Crear, Agregar };
    Clase clase = Clase::Ninguna;
    std::vector<std::pair<int, int>> columnas;  // CREATE: the list's pieces; ADD: the columns added
    int add = -1;                               // ADD: its token, and whether COLUMN follows it
    bool conColumn = false;
};
DefinicionDeTabla DefinicionesDeTabla(tokens::V& v);

// A column definition in [desde, hasta) of a CREATE or ALTER TABLE: the tokens of its
// name and its type, the '(' of the type's size (-1 without one) and the type's last
// token (that size's ')', or the type itself). Nothing for a constraint piece
// (CONSTRAINT, PRIMARY KEY ...) or a piece that is not a definition.
struct PartesDeColumna {
    int nombre = -1;
    int tipo = -1;
    int abreTamano = -1;
    int finTipo = -1;
};
std::optional<PartesDeColumna> LeerColumna(const tokens::V& v, int desde, int hasta);

}  // namespace ado::dialecto
