// A translated batch as one text for the translation tests: one statement per line;
// "<BEGIN>", "<COMMIT>", "<ROLLBACK>" and "<NADA>" stand for the transaction steps and
// the statements without effect. Works on any provider's list of translated statements
// (each with `clase` and `sql`).
#pragma once
#include <QStringList>
#include "ado/dialecto/lotes.h"

namespace prueba {

template <class Sentencias>
QString TextoDeTraduccion(const Sentencias& sentencias) {
    using ado::dialecto::ClaseSentencia;
    QStringList r;
    for (const auto& s : sentencias) {
        switch (s.clase) {
        case ClaseSentencia::IniciarTransaccion:
            r << QStringLiteral("<BEGIN>");
            break;
        case ClaseSentencia::ConfirmarTransaccion:
            r << QStringLiteral("<COMMIT>");
            break;
        case ClaseSentencia::DeshacerTransaccion:
            r << QStringLiteral("<ROLLBACK>");
            break;
        case ClaseSentencia::SinEfecto:
            r << QStringLiteral("<NADA>");
            break;
        case ClaseSentencia::Comun:
            r << s.sql;
            break;
        }
    }
    return r.join(QLatin1Char('\n'));
}

}  // namespace prueba
