// The check of names placed in statements (see nombre_sql.h).
#include "base/nombre_sql.h"

#include <QStringList>
#include "base/error.h"

namespace base {

namespace {

bool esParteSimple(const QString& p) {
    if (p.isEmpty()) return false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        const bool letra = c.isLetter() || c == QLatin1Char('_');
        if (letra || (i > 0 && c.isDigit()) ||
            (i == 0 && (c == QLatin1Char('#') || c == QLatin1Char('@')) && p.size() > 1))
            continue;
        return false;
    }
    return true;
}

bool esParteEntreCorchetes(const QString& p) {
    if (p.size() < 3 || !p.startsWith(QLatin1Char('[')) || !p.endsWith(QLatin1Char(']'))) return false;
    for (qsizetype i = 1; i + 1 < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char(']') || c == QLatin1Char('[') || c.isNull() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Splits at the dots outside brackets.
QStringList partes(const QString& nombre) {
    QStringList r;
    QString actual;
    bool dentro = false;
    for (const QChar c : nombre) {
        if (c == QLatin1Char('[')) dentro = true;
        if (c == QLatin1Char(']')) dentro = false;
        if (c == QLatin1Char('.') && !dentro) {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    r << actual;
    return r;
}

}  // namespace

bool EsNombreSql(const QString& nombre) {
    const QStringList p = partes(nombre);
    if (p.size() > 3) return false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        // "empresa..tabla": the owner between two dots may be left out
        if (p[i].isEmpty() && p.size() == 3 && i == 1) continue;
        if (!esParteSimple(p[i]) && !esParteEntreCorchetes(p[i])) return false;
    }
    return true;
}

const QString& NombreSql(const QString& nombre, const char* que) {
    if (!EsNombreSql(nombre))
        Lanzar(err::LlamadaNoValida, QStringLiteral("«%1» no es un nombre de %2").arg(nombre, QLatin1String(que)));
    return nombre;
}

bool EsListaDeNombresSql(const QString& lista) {
    for (const QString& n : lista.split(QLatin1Char(',')))
        if (!EsNombreSql(n.trimmed())) return false;
    return true;
}

}  // namespace base
