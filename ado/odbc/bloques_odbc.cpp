// Rows fetched a block at a time into bound buffers (see bloques_odbc.h).
#include "ado/odbc/bloques_odbc.h"

#include <cstring>

namespace ado::odbc {

namespace {

// The length argument is 0 because every attribute set here is an integer or a pointer.
SQLRETURN atributo(SQLHSTMT st, SQLINTEGER cual, SQLPOINTER valor) { return SQLSetStmtAttr(st, cual, valor, 0); }

}  // namespace

bool BloqueDeFilas::Enlazar(SQLHSTMT st, const std::vector<ClaseOdbc>& clases, const std::vector<SQLULEN>& tamanos,
                            SQLULEN filas, bool textoEnUtf8) {
    // These checks come before anything is done to st, so a refused call leaves the statement
    // untouched.
    if (filas == 0 || clases.empty() || clases.size() != tamanos.size()) return false;
    // The columns are built in a local vector, so a column that FormaDeEnlace refuses returns
    // before st or the members change.
    std::vector<Columna> columnas(clases.size());
    for (size_t c = 0; c < clases.size(); ++c) {
        Columna& col = columnas[c];
        col.clase = clases[c];
        if (!FormaDeEnlace(col.clase, tamanos[c], col.forma, textoEnUtf8)) return false;
        // A column keeps one buffer for the whole block: 8 bytes a value for 100 rows is 800
        // bytes, with row r at offset 8 * r.
        col.datos = std::make_unique<char[]>(static_cast<size_t>(col.forma.bytes) * filas);
        col.indicadores.assign(filas, 0);
    }
    columnas_ = std::move(columnas);
    // Slots start as SQL_ROW_NOROW so that FilaLeida rejects any row the driver did not fill.
    estados_.assign(filas, SQL_ROW_NOROW);
    filas_ = filas;
    traidas_ = 0;
    bool bien = SQL_SUCCEEDED(atributo(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN))) &&
                SQL_SUCCEEDED(atributo(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(filas))) &&
                SQL_SUCCEEDED(atributo(st, SQL_ATTR_ROWS_FETCHED_PTR, &traidas_)) &&
                SQL_SUCCEEDED(atributo(st, SQL_ATTR_ROW_STATUS_PTR, estados_.data()));
    // a driver may take a smaller block than asked (01S02): the buffers hold the one asked
    SQLULEN tomadas = 0;
    // The size the driver actually took is read back and accepted only from 1 up to the size
    // asked, which the buffers hold.
    bien = bien && SQL_SUCCEEDED(SQLGetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, &tomadas, 0, nullptr)) && tomadas >= 1 &&
           tomadas <= filas;
    for (size_t c = 0; bien && c < columnas_.size(); ++c) {
        Columna& col = columnas_[c];
        bien = SQL_SUCCEEDED(SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), col.forma.tipoC, col.datos.get(),
                                        col.forma.bytes, col.indicadores.data()));
    }
    // Any failure in setting attributes or binding returns st to one row a fetch with nothing
    // bound.
    if (!bien) Soltar(st);
    return bien;
}

void BloqueDeFilas::Soltar(SQLHSTMT st) {
    SinComprobar(SQLFreeStmt(st, SQL_UNBIND), "unbinding leaves nothing to fail on");
    SinComprobar(atributo(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1)), "one row is the default");
    SinComprobar(atributo(st, SQL_ATTR_ROWS_FETCHED_PTR, nullptr), "clearing a pointer");
    SinComprobar(atributo(st, SQL_ATTR_ROW_STATUS_PTR, nullptr), "clearing a pointer");
    columnas_.clear();
    estados_.clear();
    filas_ = 0;
    traidas_ = 0;
}

SQLRETURN BloqueDeFilas::Traer(SQLHSTMT st) {
    traidas_ = 0;
    // A new block invalidates any row SQLSetPos chose before, so the next separate read
    // repositions.
    posicionada_ = 0;
    const SQLRETURN rc = SQLFetch(st);
    // A failed fetch, or a count larger than the buffers, reports no rows, so Leer never reads
    // past a block.
    if (!SQL_SUCCEEDED(rc) || traidas_ > filas_) traidas_ = 0;
    return rc;
}

bool BloqueDeFilas::FilaLeida(SQLULEN r) const {
    return r < traidas_ && estados_[r] != SQL_ROW_ERROR && estados_[r] != SQL_ROW_NOROW;
}

bool BloqueDeFilas::Leer(SQLHSTMT st, SQLULEN r, std::vector<base::Variant>& fila, size_t& malaColumna) {
    for (size_t c = 0; c < columnas_.size(); ++c) {
        Columna& col = columnas_[c];
        const char* dato = col.datos.get() + static_cast<size_t>(col.forma.bytes) * r;
        const SQLLEN indicador = col.indicadores[r];
        const bool fecha =
            (col.clase == ClaseOdbc::Fecha || col.clase == ClaseOdbc::FechaHora) && indicador != SQL_NULL_DATA;
        // A non-null date whose buffer bytes match the last one read reuses its Variant without
        // converting again.
        if (fecha && col.hayUltima && std::memcmp(&col.ultimaFecha, dato, sizeof col.ultimaFecha) == 0) {
            fila[c] = col.ultimoValor;
            continue;
        }
        // When the bound buffer cannot give the value, the column is read again through
        // SQLGetData.
        if (ValorEnlazado(col.clase, col.forma, dato, indicador, fila[c])) {
            if (fecha) {
                std::memcpy(&col.ultimaFecha, dato, sizeof col.ultimaFecha);
                col.ultimoValor = fila[c];
                col.hayUltima = true;
            }
            continue;
        }
        if (!leerPorSeparado(st, r, static_cast<SQLUSMALLINT>(c + 1), col.clase, fila[c])) {
            malaColumna = c;
            return false;
        }
    }
    return true;
}

bool BloqueDeFilas::leerPorSeparado(SQLHSTMT st, SQLULEN r, SQLUSMALLINT c, ClaseOdbc clase, base::Variant& valor) {
    // SQLSetPos is called only when the row changes. For row 0 it positions at 1, and a second
    // column needing a separate read in the same row reuses that position.
    if (posicionada_ != r + 1) {
        if (!SQL_SUCCEEDED(SQLSetPos(st, static_cast<SQLSETPOSIROW>(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
            return false;
        posicionada_ = r + 1;
    }
    return LeerValorOdbc(st, c, clase, valor);
}

}  // namespace ado::odbc
