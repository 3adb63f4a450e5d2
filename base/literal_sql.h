// The one way a value becomes an SQL text literal: between apostrophes, with every
// apostrophe inside doubled, so no value (typed, read from a table, a setting or saved
// window state) can end the literal and change the statement. Texts without an
// apostrophe come out exactly as the plain concatenation "'" + value + "'" would give.
// A value holding a NUL character is refused (error 5, naming it): a server would cut
// the statement there.
#pragma once
#include <QString>
#include "base/error.h"

inline void RechazarNulEnSQL(const QString& valor) {
    if (valor.contains(QChar(0)))
        base::Lanzar(base::err::LlamadaNoValida,
                     QStringLiteral("el valor «%1» contiene un carácter NUL y no puede ir en una sentencia SQL")
                         .arg(QString(valor).replace(QChar(0), QStringLiteral("\\0"))));
}

namespace base::detalle_literal {
// The value with every apostrophe doubled, between apostrophes when `marcas`: counted
// in one pass, written in the next, into a text of its final size.
inline QString Armar(const QString& valor, bool marcas) {
    qsizetype apostrofes = 0;
    for (const QChar c : valor) {
        if (c.unicode() == 0) RechazarNulEnSQL(valor);
        if (c == QLatin1Char('\'')) ++apostrofes;
    }
    if (apostrofes == 0 && !marcas) return valor;
    QString r(valor.size() + apostrofes + (marcas ? 2 : 0), Qt::Uninitialized);
    QChar* d = r.data();
    if (marcas) *d++ = QLatin1Char('\'');
    for (const QChar c : valor) {
        *d++ = c;
        if (c == QLatin1Char('\'')) *d++ = c;
    }
    if (marcas) *d = QLatin1Char('\'');
    return r;
}
}  // namespace base::detalle_literal

inline QString LiteralSQL(const QString& valor) { return base::detalle_literal::Armar(valor, true); }

// The inside of a literal, for statements that put the apostrophes around it
// themselves ("... LIKE '" + ContenidoLiteralSQL(v) + "%'").
inline QString ContenidoLiteralSQL(const QString& valor) { return base::detalle_literal::Armar(valor, false); }
