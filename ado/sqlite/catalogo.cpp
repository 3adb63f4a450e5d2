// The catalogue of declared types: one entry per table or view, its columns in order.
#include "ado/sqlite/catalogo.h"

#include <QRegularExpression>

namespace ado::sqlite {

// Drops any "(…)" precision and the blanks around it, then upper-cases the type, so " datetime2(7)
// " becomes "DATETIME2" and gives FechaHora; an empty or unknown type gives Ninguna.
ClaseFecha ClaseFechaDeTipo(const QString& tipoDeclarado) {
    const QString t = tipoDeclarado.trimmed().section(QLatin1Char('('), 0, 0).trimmed().toUpper();
    if (t == QLatin1String("DATE")) return ClaseFecha::Fecha;
    if (t == QLatin1String("DATETIME") || t == QLatin1String("SMALLDATETIME") || t == QLatin1String("DATETIME2") ||
        t == QLatin1String("TIMESTAMP"))
        return ClaseFecha::FechaHora;
    return ClaseFecha::Ninguna;
}

// Creates the entry when it is absent; it is marked pending only when a Cargador has been set, so
// without one a table's columns come only from AgregarColumna.
void Catalogo::AgregarTabla(const QString& tabla) { tablas_[tabla.toUpper()].pendiente = static_cast<bool>(cargador_); }

const Catalogo::Tabla* Catalogo::tabla(const QString& nombre) const {
    const QString clave = nombre.toUpper();
    auto it = tablas_.find(clave);
    if (it == tablas_.end()) return nullptr;
    // The mark is cleared before the Cargador runs, so a lookup of the same table from inside the
    // Cargador does not start the load again.
    if (it->pendiente) {
        it->pendiente = false;
        const bool leida =
            cargador_(const_cast<Catalogo&>(*this), nombre);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        // The Cargador adds entries through AgregarColumna, which may rehash tablas_, so the
        // iterator is found again before it is used.
        it = tablas_.find(clave);
        // A failed load drops whatever columns it had added and marks the table pending again, so
        // the next lookup retries it.
        if (!leida) {
            it->columnas.clear();
            it->tipos.clear();
            it->pendiente = true;
        }
    }
    return &*it;
}

// Creates the table's entry when it is absent; a column added twice is listed twice, and its later
// type replaces the earlier one.
void Catalogo::AgregarColumna(const QString& tabla, const QString& columna, const QString& tipo) {
    Tabla& t = tablas_[tabla.toUpper()];
    t.columnas.append(columna);
    t.tipos.insert(columna.toUpper(), tipo);
}

// Only looks the name up: it never runs the Cargador.
bool Catalogo::EsTabla(const QString& nombre) const { return tablas_.contains(nombre.toUpper()); }

QStringList Catalogo::ColumnasDe(const QString& nombre) const {
    const Tabla* t = tabla(nombre);
    return t ? t->columnas : QStringList();
}

QString Catalogo::TipoDe(const QString& nombre, const QString& columna) const {
    const Tabla* t = tabla(nombre);
    return t ? t->tipos.value(columna.toUpper()) : QString();
}

ClaseFecha Catalogo::FechaDe(const QString& tabla, const QString& columna) const {
    return ClaseFechaDeTipo(TipoDe(tabla, columna));
}
void Catalogo::MarcarIso(const QString& tabla, const QString& columna) {
    tablas_[tabla.toUpper()].iso.append(columna.toUpper());
}

bool Catalogo::EsIso(const QString& nombre, const QString& columna) const {
    const Tabla* t = tabla(nombre);
    return t && t->iso.contains(columna.toUpper());
}

// The \1 back-reference requires the same name on both sides of the OR, with or without double
// quotes; "CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')"
// yields "fecha", in the case written.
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
