// Which query a lookup shows: a complete query as given; a table's definition from
// consultas.qvx (its columns, its condition, the caller's Where or the table's default
// filter, TOP n and ORDER BY the search column); or the table's own columns.
#pragma once
#include <QString>

namespace lookup {

struct ConsultaElegida {
    QString SQL;
    bool mostrar = true;  // false: the definition cannot be shown (a message was given)
};

// The row limit: the setting "TopConsArt", 1000 when it is 0 or not a number.
int LimiteDeFilas();

// The default filter of a table (any case) when nothing else filters it; "" for others.
QString FiltroPorDefecto(const QString& tabla);

// Steps 1 and 2 of the search. CampoBusqueda is filled when empty (the definition's
// first column, or the table's description column). Failures are ignored: a missing
// or unreadable definitions file leads to the table's own columns.
ConsultaElegida ElegirConsulta(const QString& SQL, QString& CampoBusqueda, const QString& Where,
                               const QString& SentenciaOpcional, bool usarDefiniciones,
                               const QString& rutaDefiniciones);

}  // namespace lookup
