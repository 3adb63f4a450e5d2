// Type mapping and value binding of the sqlite provider: how a declared column type
// reads (ADO type code, defined size, the Variant a stored value becomes) and how a
// Variant is bound as a statement parameter for a column of that type. Dates are
// stored as ISO text and read back as Date values.
#pragma once
#include <sqlite3.h>
#include <QString>
#include "base/variant.h"

namespace ado::sqlite {

// How a declared column type reads and writes.
enum class Clase {
    Texto,
    Entero,
    EnteroCorto,
    EnteroLargo,
    Doble,
    Moneda,
    Numerico,
    Logico,
    Fecha,
    FechaHora,
    Binario,
    SinTipo
};

struct TipoColumna {
    Clase clase = Clase::SinTipo;
    long ado = 200;   // ADO type code
    long tamano = 0;  // defined size
};

// TEXT/VARCHAR -> 200, CHAR -> 129, NVARCHAR -> 202, INTEGER -> 3, SMALLINT -> 2,
// BIGINT -> 20, REAL/FLOAT -> 5, MONEY -> 6, NUMERIC/DECIMAL -> 131, BIT/BOOLEAN -> 11,
// DATE/DATETIME -> 7; no declared type -> SinTipo (typed by its values).
TipoColumna TipoDeclarado(const QString& declarado);

// The text of column c of the current row.
QString TextoDe(sqlite3_stmt* st, int c);

// The last date text read from one column and the value it gave.
struct FechaLeida {
    QByteArray texto;
    base::Variant valor;
};

// The value of column c of the current row, as the column's declared type reads. With
// `ultima`, a date column whose text is the one read before gives the value kept there
// (rows in date order convert each day once); a new text is kept in its place.
base::Variant LeerValor(sqlite3_stmt* st, int c, Clase clase, FechaLeida* ultima = nullptr);

// Type of an expression column (no declared type), from its first value.
TipoColumna TipoPorValor(sqlite3_stmt* st, int c);

// Binds `v` at parameter i as column class `clase` stores it; false with `error` set
// when the value cannot be converted.
bool Enlazar(sqlite3_stmt* st, int i, const base::Variant& v, Clase clase, QString& error);

}  // namespace ado::sqlite
