// The F5 search of the lookup windows: the current query narrowed by one LIKE
// condition on a column, joined with " and " when the query already has a WHERE and
// placed before its ORDER BY (or GROUP BY) tail. The typed text is always the inside of
// a quoted SQL literal (apostrophes doubled), so no text can end the literal.
#pragma once
#include <QString>

namespace lookup {

// The grid's F5 text. `prefijo` names the article view ("v_ma_articulos." or
// "stk_ma_articulos.") when the query reads one. Anywhere (usaLike): blanks become "%"
// and the text is matched anywhere; otherwise "*" becomes "%" and the text is matched
// at the start of the column.
QString ConsultaF5Grilla(const QString& sql, const QString& columna, const QString& texto, bool usaLike);

// The tree's F5 text: "Descripcion like '%text%' " before the ORDER BY tail.
QString ConsultaF5Arbol(const QString& sql, const QString& texto);

}  // namespace lookup
