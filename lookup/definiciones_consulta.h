// The read side of the lookup definitions file consultas.qvx: fixed records of 1202
// bytes in Windows-1252 (Nombre 100, Tabla 100, Campos 500, Condicion 500, CR LF), the
// first record at offset 0. A lookup on a table takes the first record whose Tabla,
// without the characters 0 and 255 and trimmed, equals the table name in any case.
#pragma once
#include <QString>
#include <optional>

namespace lookup {

constexpr int kLargoDefinicion = 1202;

struct DefinicionConsulta {
    QString Tabla;      // as the record names it, cleaned and trimmed
    QString Columnas;   // Campos as a column list: "|A|B|" -> "A,B"; "*" when empty
    QString Condicion;  // the record's filter condition, cleaned and trimmed ("" when none)
};

// The definition of `tabla` in the file at `ruta`; nothing when the file is missing or
// unreadable or has no record for the table. A short last record is not read.
std::optional<DefinicionConsulta> BuscarDefinicion(const QString& ruta, const QString& tabla);

}  // namespace lookup
