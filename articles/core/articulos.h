// The article rules the windows share: the identifier the next article takes, the
// report of a stock shortage and the stock level that colours an article row. The
// windows hand in the data-access object they work on.
#pragma once
#include <QString>

class DB_Dll;
namespace ado {
class Recordset;
}

namespace articulos {

// The identifier the next article takes, unaligned: one more than the greatest
// identifier of V_MA_ARTICULOS that starts with a blank (the right-aligned numeric
// ones); "1" when there is none. Errors of the query raise.
QString SiguienteIdArticulo(DB_Dll& db);

// Puts the article into V_MV_FALTANTES with the clock's date and time, the identifier
// right-aligned in 25 characters, the description and the connection's user. Errors
// of the statement raise.
void InformarFaltante(DB_Dll& db, const QString& idArticulo, const QString& descripcion);

// The stock level of an article from its reorder point and its stock (amounts, Null
// read as 0): 1 no reorder point and some stock, 2 above the reorder point, 3 below
// it, 4 anything else (out of stock, or exactly at the point).
int NivelStock(qint64 puntoPedido, qint64 stock);
// The level of the recordset's current row from its PUNTOPEDIDO and Stock columns; 0
// when the row has either column missing.
int NivelStockDeFila(const ado::Recordset& rs);

// Where a recordset holds PUNTOPEDIDO and Stock (any case), found once for a whole read
// of its rows; -1 for a column it lacks.
struct ColumnasStock {
    int puntoPedido = -1;
    int stock = -1;
};
ColumnasStock ColumnasStockDe(const ado::Recordset& rs);
// The same level as NivelStockDeFila through columns found beforehand: 0 when either is
// missing, without raising.
int NivelStockDeFila(const ado::Recordset& rs, const ColumnasStock& columnas);

}  // namespace articulos
