// The cursor of the sqlite provider: a statement's rows streamed from its sqlite3_stmt.
#pragma once
#include <memory>
#include <vector>
#include "ado/cursor_retenido.h"
#include "ado/provider.h"
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/tipos_sqlite.h"

namespace ado::sqlite {

// A prepared statement's columns by their declared types, the same each time it runs.
struct ColumnasDeclaradas {
    std::vector<ColumnaResultado> columnas;
    std::vector<Clase> clases;
};

class CursorSqlite : public Cursor {
  public:
    // Columns typed by their declared types; expression columns by their first value.
    CursorSqlite(std::unique_ptr<Sentencia> st, long plazo);
    bool Siguiente(Errors& errores) override;  // each step within the time-out `plazo`
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    base::Variant Valor(int c) const override;

  private:
    std::unique_ptr<Sentencia> st_;
    long plazo_;
    bool terminado_ = false;
    bool primera_ = true;
    std::vector<ColumnaResultado> columnas_;
    std::vector<Clase> clases_;
    mutable std::vector<FechaLeida> fechas_;  // per column: the last date text read and its value
};

}  // namespace ado::sqlite
