// The kept answers of repeated reads: one table per run, tied to one connection and to
// that connection's count of changes.
#include "data/lecturas_repetidas.h"
#include "ado/connection.h"
#include "data/db_dll.h"

LecturasRepetidas::LecturasRepetidas(DB_Dll& db) : db_(db) {
    // When the DB_Dll already has a set of answers, this object stays unused, and its destructor
    // leaves the other one in place.
    if (db_.lecturas_) return;
    db_.lecturas_ = this;
    enUso_ = true;
}

LecturasRepetidas::~LecturasRepetidas() {
    if (enUso_) db_.lecturas_ = nullptr;
}

const base::Variant* LecturasRepetidas::Buscar(const QString& clave, const ado::Connection& conexion) {
    if (&conexion != conexion_ || conexion.State() != ado::adStateOpen) return nullptr;
    // Any change since the answers were kept forgets all of them and detaches from the connection.
    if (conexion.Cambios() != cambios_) {
        respuestas_.clear();
        conexion_ = nullptr;
        return nullptr;
    }
    const auto it = respuestas_.constFind(clave);
    return it == respuestas_.constEnd() ? nullptr : &it.value();
}

void LecturasRepetidas::Guardar(const QString& clave, const ado::Connection& conexion, unsigned long long cambiosAntes,
                                const base::Variant& valor) {
    // A read during which the connection changed is not kept.
    if (conexion.State() != ado::adStateOpen || conexion.Cambios() != cambiosAntes) return;
    // Another connection, another change count or a full table clears every answer before this one
    // goes in.
    if (&conexion != conexion_ || cambiosAntes != cambios_ || respuestas_.size() >= kMaximo) {
        respuestas_.clear();
        conexion_ = &conexion;
        cambios_ = cambiosAntes;
    }
    respuestas_.insert(clave, valor);
}
