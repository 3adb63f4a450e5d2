// The cursor of the ODBC provider: a statement's rows fetched one at a time, each row
// read whole when it is reached (the driver hands columns out in order only), or a block
// of rows at a time into bound buffers (EnBloques).
#pragma once
#include <QHash>
#include <deque>
#include <functional>
#include <memory>
#include <vector>
#include "ado/odbc/bloques_odbc.h"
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

    // Reads the rows not yet read into memory and frees the statement, so that its
    // connection can run another (a server that serves one result at a time per
    // connection, as SQL Server without MARS). The rows then come from memory.
    void Retener(Errors& errores);
    // Rows brought in batches: when a batch's rows end, `otroLote` is given the statement
    // and the rows that batch had; it runs the next batch's fetch on the statement and
    // answers true, or false when there is none.
    void EnLotes(std::function<bool(SQLHSTMT, long, Errors&)> otroLote) { otroLote_ = std::move(otroLote); }
    // Rows fetched `filas` at a time into bound buffers, from the next fetch on, when the
    // driver takes it and every column can be bound; otherwise one at a time, as before.
    void EnBloques(SQLULEN filas);
    // Told once when the statement is freed (its rows ended, held, or the cursor gone).
    void AlSoltar(std::function<void(CursorOdbc*)> aviso) { alSoltar_ = std::move(aviso); }
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    base::Variant Valor(int c) const override { return fila_[static_cast<size_t>(c)]; }

  private:
    void terminar();
    bool leerFila(Errors& errores);  // the driver's next row into fila_; false at the end
    bool leerDelBloque(Errors& errores);
    // The statement's next fetch (`traer`), and those of the later batches when it ends;
    // false at the end of the rows.
    template <class Traer>
    bool traerFilas(Traer&& traer, Errors& errores);
    // Ends the rows and fails with the statement's diagnostics, or with `sinDiagnostico`
    // when the driver left none.
    [[noreturn]] void fallar(const QString& sinDiagnostico, Errors& errores);
    [[noreturn]] void fallarColumna(size_t c, Errors& errores);

    std::unique_ptr<Instruccion> st_;
    Dbms dbms_;
    std::function<void(SQLHSTMT)> alTerminar_;
    std::function<void(CursorOdbc*)> alSoltar_;
    std::function<bool(SQLHSTMT, long, Errors&)> otroLote_;
    long filasDelLote_ = 0;
    bool terminado_ = false;
    bool retenido_ = false;
    std::deque<std::vector<base::Variant>> pendientes_;
    std::vector<ColumnaResultado> columnas_;
    std::vector<ClaseOdbc> clases_;
    std::vector<SQLULEN> tamanos_;  // the sizes the driver described
    std::unique_ptr<BloqueDeFilas> bloque_;
    SQLULEN filaDelBloque_ = 0;
    std::vector<base::Variant> fila_;
    // The columns could not be described: the records, reported at the first row read
    // (the constructor has no Errors to fill).
    std::vector<Diagnostico> fallaAlDescribir_;
};

}  // namespace ado::odbc
