// The cursors of the sqlite provider: a statement's rows streamed from its
// sqlite3_stmt, and the rows of a result set held in memory when it is not the last
// statement of its batch (the statement after it may change what it would read).
#pragma once
#include <memory>
#include <vector>
#include "ado/provider.h"
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/tipos_sqlite.h"

namespace ado::sqlite {

class CursorSqlite : public Cursor {
public:
    // Columns typed by their declared types; expression columns by their first value.
    CursorSqlite(std::unique_ptr<Sentencia> st, long plazo);
    bool Siguiente(Errors& errores) override;   // each step within the time-out `plazo`
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    base::Variant Valor(int c) const override;

private:
    std::unique_ptr<Sentencia> st_;
    long plazo_;
    bool terminado_ = false;
    bool primera_ = true;
    std::vector<ColumnaResultado> columnas_;
    std::vector<Clase> clases_;
};

class CursorRetenido : public Cursor {
public:
    // Reads every row of `origen` now.
    CursorRetenido(Cursor& origen, Errors& errores);
    bool Siguiente(Errors&) override { return ++actual_ < static_cast<long>(filas_.size()); }
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    base::Variant Valor(int c) const override { return filas_[static_cast<size_t>(actual_)][static_cast<size_t>(c)]; }

private:
    std::vector<ColumnaResultado> columnas_;
    std::vector<std::vector<base::Variant>> filas_;
    long actual_ = -1;
};

}  // namespace ado::sqlite
