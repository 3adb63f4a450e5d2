// The database's tables and views with their columns' declared types, as the dialect
// translation needs them (which columns hold dates) and the provider reads them from
// the schema. Names are looked up without regard to case. With a Cargador, a table's
// columns are read the first time they are asked for, so a connection reads only the
// tables its statements name.
#pragma once
#include <QHash>
#include <functional>
#include <QString>
#include <QStringList>

namespace ado::sqlite {

enum class ClaseFecha { Ninguna, Fecha, FechaHora };

// DATE -> Fecha; DATETIME, SMALLDATETIME, DATETIME2, TIMESTAMP -> FechaHora.
ClaseFecha ClaseFechaDeTipo(const QString& tipoDeclarado);

class Catalogo {
  public:
    // Fills in one table's columns (AgregarColumna), called the first time its columns,
    // types or marks are asked for; false when they could not be read (asked again next
    // time).
    using Cargador = std::function<bool(Catalogo&, const QString& tabla)>;
    void CargarColumnasCon(Cargador cargador) { cargador_ = std::move(cargador); }

    void AgregarTabla(const QString& tabla);  // with a Cargador, its columns are read when asked for
    void AgregarColumna(const QString& tabla, const QString& columna, const QString& tipo);
    void Vaciar() { tablas_.clear(); }
    bool EsTabla(const QString& nombre) const;
    QStringList ColumnasDe(const QString& tabla) const;
    QString TipoDe(const QString& tabla, const QString& columna) const;  // empty when unknown
    ClaseFecha FechaDe(const QString& tabla, const QString& columna) const;
    // A date column whose table checks that every value starts "yyyy-mm-dd" (see
    // ColumnasIsoDe): its text's first seven characters are the month of its moment.
    void MarcarIso(const QString& tabla, const QString& columna);
    bool EsIso(const QString& tabla, const QString& columna) const;

  private:
    struct Tabla {
        QStringList columnas;
        QHash<QString, QString> tipos;  // upper-case column name -> declared type
        QStringList iso;                // upper-case names of the columns marked ISO
        bool pendiente = false;         // its columns not read yet
    };
    // The table's entry, its columns read first when pending; null when there is none.
    const Tabla* tabla(const QString& nombre) const;
    mutable QHash<QString, Tabla> tablas_;  // upper-case table name
    Cargador cargador_;
};

// The columns a CREATE TABLE text checks with "col IS NULL OR col GLOB
// '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'".
QStringList ColumnasIsoDe(const QString& sqlTabla);

}  // namespace ado::sqlite
