// The one way a value becomes an SQL text literal: between apostrophes, with every
// apostrophe inside doubled, so no value (typed, read from a table, a setting or saved
// window state) can end the literal and change the statement. Texts without an
// apostrophe come out exactly as the plain concatenation "'" + value + "'" would give.
#pragma once
#include <QString>

inline QString LiteralSQL(const QString& valor) {
    QString r = valor;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// The inside of a literal, for statements that put the apostrophes around it
// themselves ("... LIKE '" + ContenidoLiteralSQL(v) + "%'").
inline QString ContenidoLiteralSQL(const QString& valor) {
    QString r = valor;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return r;
}
