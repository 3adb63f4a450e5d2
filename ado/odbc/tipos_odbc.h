// Type mapping of the ODBC provider: how a column of an ODBC SQL type reads (ADO type
// code, defined size, the Variant its value becomes) and how a Variant is bound as a
// statement parameter for a column of that type. Text is read and bound as UTF-16;
// exact numbers are read as their decimal text, so a money amount (scale 4) arrives
// exactly as Currency; dates and times as SQL_C_TYPE_TIMESTAMP.
#pragma once
#include <QString>
#include <vector>
#include "ado/odbc/diagnosticos_odbc.h"
#include "ado/odbc/manejadores_odbc.h"
#include "base/variant.h"

namespace ado::odbc {

enum class ClaseOdbc {
    Texto,
    Entero,
    EnteroCorto,
    EnteroLargo,
    Doble,
    Simple,
    Moneda,
    Numerico,
    Logico,
    Fecha,
    FechaHora,
    Binario
};

struct TipoOdbc {
    ClaseOdbc clase = ClaseOdbc::Texto;
    long ado = 200;   // ADO type code
    long tamano = 0;  // defined size
};

// From the driver's description of a column. On PostgreSQL every text type reads as
// the varchar of the suite's server (the company's text columns are blank-padded
// characters there only to compare as the suite's server does).
TipoOdbc TipoDeColumna(SQLSMALLINT tipoSql, SQLULEN tamano, SQLSMALLINT decimales, Dbms dbms);

// The value of column c (1-based) of the current row of `st`; false with the
// diagnostics left on the handle when the driver fails.
bool LeerValorOdbc(SQLHSTMT st, SQLUSMALLINT c, ClaseOdbc clase, base::Variant& valor);

// How a column of a class is fetched into a bound buffer: the C type asked of the driver
// (texts as UTF-16, or as UTF-8 when `textoEnUtf8`; exact numbers as their ASCII decimal
// text, dates as the timestamp structure) and the bytes of one row's value. A text's
// buffer holds its described size in characters (at most a bound: longer values are read
// through SQLGetData). False for a class read only through SQLGetData (binary).
struct FormaEnlazada {
    SQLSMALLINT tipoC = SQL_C_WCHAR;
    SQLLEN bytes = 0;
};
bool FormaDeEnlace(ClaseOdbc clase, SQLULEN tamano, FormaEnlazada& forma, bool textoEnUtf8 = false);

// Whether the driver of `dbms` gives texts asked as SQL_C_CHAR in UTF-8 as they are:
// psqlODBC's Unicode driver sends them in the encoding of the program's character type
// (LC_CTYPE), so only when that is UTF-8. It then copies the server's bytes, where
// UTF-16 costs it a conversion and a buffer per value.
bool TextosEnUtf8(Dbms dbms);

// The value a bound buffer holds (`indicador` as the driver set it); false when the value
// did not fit the buffer, to be read through SQLGetData.
bool ValorEnlazado(ClaseOdbc clase, const FormaEnlazada& forma, const char* dato, SQLLEN indicador,
                   base::Variant& valor);

// A parameter's value kept alive until the statement has run.
struct Parametro {
    SQLSMALLINT tipoC = SQL_C_WCHAR;
    SQLSMALLINT tipoSql = SQL_WVARCHAR;
    SQLULEN tamano = 0;
    SQLSMALLINT decimales = 0;
    QString texto;
    SQLBIGINT entero = 0;
    double doble = 0;
    SQL_TIMESTAMP_STRUCT momento{};
    SQLLEN indicador = 0;
};

// The parameter that stores `v` into a column of class `clase` (its SQL type as the
// driver described it); false with `error` set when the value cannot be converted.
bool PrepararParametro(const base::Variant& v, ClaseOdbc clase, SQLSMALLINT tipoSql, Parametro& p, QString& error);
SQLRETURN EnlazarParametro(SQLHSTMT st, SQLUSMALLINT i, Parametro& p);

}  // namespace ado::odbc
