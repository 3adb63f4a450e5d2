// Reads repeated within one run: while a LecturasRepetidas lives (an export walking its
// month), DatosTabla answers a statement it has already run on the same connection with
// what that statement gave, as long as nothing that could change the answer has run on
// the connection since (ado::Connection::Cambios). Only answers read from a row (or from
// no row) are kept: a failure, a connection not open, or a read during which the
// connection changed runs the statement again every time. The kept answers end with the
// object; a second one made while the first lives adds nothing.
#pragma once
#include <QHash>
#include <QString>
#include "base/variant.h"

class DB_Dll;
namespace ado {
class Connection;
}

class LecturasRepetidas {
  public:
    explicit LecturasRepetidas(DB_Dll& db);
    ~LecturasRepetidas();
    LecturasRepetidas(const LecturasRepetidas&) = delete;
    LecturasRepetidas& operator=(const LecturasRepetidas&) = delete;

    // The answer kept for `clave` on `conexion`, or null when there is none (or the
    // connection has changed since, which forgets every kept answer).
    const base::Variant* Buscar(const QString& clave, const ado::Connection& conexion);
    // Keeps `valor` for `clave` when the connection is the same and has not changed since
    // `cambiosAntes` (its count taken before the read).
    void Guardar(const QString& clave, const ado::Connection& conexion, unsigned long long cambiosAntes,
                 const base::Variant& valor);

  private:
    // Past this many different statements the kept answers start over, so that a run
    // whose lookups hardly repeat holds no more than this.
    static constexpr int kMaximo = 4096;

    DB_Dll& db_;
    bool enUso_ = false;  // this object serves db_ (no other one did when it was made)
    const ado::Connection* conexion_ = nullptr;
    unsigned long long cambios_ = 0;
    QHash<QString, base::Variant> respuestas_;
};
