// The catalogue of declared types: one entry per table or view, its columns in order.
#include "ado/sqlite/catalogo.h"

#include <QRegularExpression>

namespace ado::sqlite {

ClaseFecha ClaseFechaDeTipo(const QString& tipoDeclarado) {
    const QString t = tipoDeclarado.trimmed().section(QLatin1Char('('), 0, 0).trimmed().toUpper();
    if (t == QLatin1String("DATE")) return ClaseFecha::Fecha;
    if (t == QLatin1String("DATETIME") || t == QLatin1String("SMALLDATETIME") || t == QLatin1String("DATETIME2") ||
        t == QLatin1String("TIMESTAMP"))
        return ClaseFecha::FechaHora;
    return ClaseFecha::Ninguna;
}

void Catalogo::AgregarTabla(const QString& tabla) { tablas_[tabla.toUpper()]; }

void Catalogo::AgregarColumna(const QString& tabla, const QString& columna, const QString& tipo) {
    Tabla& t = tablas_[tabla.toUpper()];
    t.columnas.append(columna);
    t.tipos.insert(columna.toUpper(), tipo);
}

bool Catalogo::EsTabla(const QString& nombre) const { return tablas_.contains(nombre.toUpper()); }

QStringList Catalogo::ColumnasDe(const QString& tabla) const {
    const auto it = tablas_.constFind(tabla.toUpper());
    return it == tablas_.cend() ? QStringList() : it->columnas;
}

QString Catalogo::TipoDe(const QString& tabla, const QString& columna) const {
    const auto it = tablas_.constFind(tabla.toUpper());
    return it == tablas_.cend() ? QString() : it->tipos.value(columna.toUpper());
}

ClaseFecha Catalogo::FechaDe(const QString& tabla, const QString& columna) const {
    return ClaseFechaDeTipo(TipoDe(tabla, columna));
}
void Catalogo::MarcarIso(const QString& tabla, const QString& columna) {
    tablas_[tabla.toUpper()].iso.append(columna.toUpper());
}

bool Catalogo::EsIso(const QString& tabla, const QString& columna) const {
    const auto it = tablas_.constFind(tabla.toUpper());
    return it != tablas_.cend() && it->iso.contains(columna.toUpper());
}

QStringList ColumnasIsoDe(const QString& sqlTabla) {
    static const QRegularExpression chequeo(
        QStringLiteral("CHECK\\s*\\(\\s*\"?(\\w+)\"?\\s+IS\\s+NULL\\s+OR\\s+\"?\\1\"?\\s+GLOB\\s+"
                       "'\\[0-9\\]\\[0-9\\]\\[0-9\\]\\[0-9\\]-\\[0-9\\]\\[0-9\\]-\\[0-9\\]\\[0-9\\]\\*'\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (auto it = chequeo.globalMatch(sqlTabla); it.hasNext();) r << it.next().captured(1);
    return r;
}

}  // namespace ado::sqlite
