// The cursor of the ODBC provider: a statement's rows fetched one at a time, each row
// read whole when it is reached (the driver hands columns out in order only).
#pragma once
#include <QHash>
#include <functional>
#include <memory>
#include <vector>
#include "ado/odbc/manejadores_odbc.h"
#include "ado/odbc/tipos_odbc.h"
#include "ado/provider.h"

namespace ado::odbc {

class CursorOdbc : public Cursor {
public:
    // Over the result set `st` has open. `nombres`: spellings of the names the statement
    // wrote (upper case -> as written), given back to columns the server reports in
    // lower case. `alTerminar`: what to do with the statement when its rows end (SQL
    // Server runs the rest of a batch then).
    CursorOdbc(std::unique_ptr<Instruccion> st, Dbms dbms, const QHash<QString, QString>& nombres = {},
               std::function<void(SQLHSTMT)> alTerminar = {});
    ~CursorOdbc() override;
    bool Siguiente(Errors& errores) override;
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    base::Variant Valor(int c) const override { return fila_[static_cast<size_t>(c)]; }

private:
    void terminar();

    std::unique_ptr<Instruccion> st_;
    Dbms dbms_;
    std::function<void(SQLHSTMT)> alTerminar_;
    bool terminado_ = false;
    std::vector<ColumnaResultado> columnas_;
    std::vector<ClaseOdbc> clases_;
    std::vector<base::Variant> fila_;
};

}  // namespace ado::odbc
