// The database's tables and views with their columns' declared types, as the dialect
// translation needs them (which columns hold dates) and the provider reads them from
// the schema. Names are looked up without regard to case.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace ado::sqlite {

enum class ClaseFecha { Ninguna, Fecha, FechaHora };

// DATE -> Fecha; DATETIME, SMALLDATETIME, DATETIME2, TIMESTAMP -> FechaHora.
ClaseFecha ClaseFechaDeTipo(const QString& tipoDeclarado);

class Catalogo {
public:
    void AgregarTabla(const QString& tabla);
    void AgregarColumna(const QString& tabla, const QString& columna, const QString& tipo);
    void Vaciar() { tablas_.clear(); }
    bool EsTabla(const QString& nombre) const;
    QStringList ColumnasDe(const QString& tabla) const;
    QString TipoDe(const QString& tabla, const QString& columna) const;   // empty when unknown
    ClaseFecha FechaDe(const QString& tabla, const QString& columna) const;

private:
    struct Tabla {
        QStringList columnas;
        QHash<QString, QString> tipos;   // upper-case column name -> declared type
    };
    QHash<QString, Tabla> tablas_;       // upper-case table name
};

}  // namespace ado::sqlite
