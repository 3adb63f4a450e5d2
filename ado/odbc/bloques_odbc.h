// Rows fetched a block at a time into bound buffers: each column bound once to an array
// of a block's values (column-wise), each fetch filling a block of rows, and the values
// turned into Variants as the rows are read. A value longer than its buffer is read
// through SQLGetData, the cursor set on its row first.
#pragma once
#include <memory>
#include <vector>
#include "ado/odbc/tipos_odbc.h"

namespace ado::odbc {

class BloqueDeFilas {
  public:
    // Binds the columns of `st` (their classes and described sizes) for blocks of
    // `filas` rows, texts in UTF-8 when `textoEnUtf8` (TextosEnUtf8). False, with `st`
    // left as it was (one row a fetch, nothing bound), when a column is read only through
    // SQLGetData or the driver does not take it.
    bool Enlazar(SQLHSTMT st, const std::vector<ClaseOdbc>& clases, const std::vector<SQLULEN>& tamanos, SQLULEN filas,
                 bool textoEnUtf8 = false);
    // Leaves `st` as it was before Enlazar.
    void Soltar(SQLHSTMT st);

    // The next block's fetch (SQLFetch's code); the rows it brought are then Filas().
    SQLRETURN Traer(SQLHSTMT st);
    SQLULEN Filas() const { return traidas_; }
    // False when the driver could not read row r (0-based) of the block.
    bool FilaLeida(SQLULEN r) const;
    // The values of row r of the block into `fila`; false with the driver's diagnostics on
    // `st` when one could not be read. `malaColumna` is then its index.
    bool Leer(SQLHSTMT st, SQLULEN r, std::vector<base::Variant>& fila, size_t& malaColumna);

  private:
    struct Columna {
        ClaseOdbc clase = ClaseOdbc::Texto;
        FormaEnlazada forma;
        std::unique_ptr<char[]> datos;  // the block's values, forma.bytes each
        std::vector<SQLLEN> indicadores;
        // The last date read and its value: a month's rows repeat their dates, and
        // building a date-time costs more than comparing.
        SQL_TIMESTAMP_STRUCT ultimaFecha{};
        base::Variant ultimoValor;
        bool hayUltima = false;
    };
    bool leerPorSeparado(SQLHSTMT st, SQLULEN r, SQLUSMALLINT c, ClaseOdbc clase, base::Variant& valor);

    std::vector<Columna> columnas_;
    std::vector<SQLUSMALLINT> estados_;
    SQLULEN filas_ = 0;
    SQLULEN traidas_ = 0;
    SQLULEN posicionada_ = 0;  // the row SQLGetData reads (1-based), 0 when none was set
};

}  // namespace ado::odbc
