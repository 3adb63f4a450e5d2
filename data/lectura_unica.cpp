#include "data/lectura_unica.h"

#include "ado/connection.h"
#include "base/error.h"
#include "base/texto.h"
#include "ui/operador.h"

LecturaUnica::LecturaUnica(ado::Connection& cn) {
    try {
        if (!base::Iguales(cn.ClaseDeServidor(), QStringLiteral("sqlite"))) return;
        cn.BeginTrans();
        cn_ = &cn;
        ui::AntesDePreguntar([this] { Terminar(); });
    } catch (const base::Error&) {
        // Read statement by statement, as without it.
    }
}

LecturaUnica::~LecturaUnica() { Terminar(); }

void LecturaUnica::Terminar() {
    if (!cn_) return;
    ado::Connection& cn = *cn_;
    cn_ = nullptr;
    ui::AntesDePreguntar({});
    try {
        cn.CommitTrans();
    } catch (const base::Error&) {
        // Ended already (the connection closed, or a failure ended it): nothing was written.
    }
}
