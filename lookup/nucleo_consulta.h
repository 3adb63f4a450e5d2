// What the lookup windows read from a query, apart from any window: the table a query
// names, its rows, and the grid's lines made from a recordset.
#pragma once
#include <QString>
#include <array>
#include <vector>
#include "base/pasos.h"
#include "base/variant.h"
#include "lookup/modelo_consulta.h"

class DB_Dll;
namespace ado {
class Recordset;
}

namespace lookup {

// The table of a query as the lookup windows name it: the word after the first "from"
// (any case), up to the next blank, trimmed. The query is expected to end in a blank
// when "from" names its last word.
QString TablaDeConsulta(const QString& sql);

// Every row of the query at once, [row][column], read forward-only on `db`'s own
// connection; empty when the query could not be opened (its failure is on `db`'s error
// dialog) or has no rows.
std::vector<std::vector<base::Variant>> FilasDeConsulta(DB_Dll& db, const QString& sql);

// How the grid turns a recordset's rows into its lines.
struct LecturaFilas {
    bool articulos = false;                // rows are articles: their stock level is read
    bool colorea = false;                  // article rows in bold, in their level's colour
    std::array<base::Variant, 4> niveles;  // the colours of stock levels 1-4 (red in the low byte)
    QString campoMarca;                    // column whose value, found in `marcados`, checks the row
    QString marcados;                      // empty campoMarca: no row starts checked
};

// The lines of `rs` from its current row to the end: the first column trimmed as the
// label, the others right-aligned, Nulls as empty texts. Each line is read in guarded
// steps; a failure goes to `manejador`, and when it answers with a stop the line read so
// far is the last one.
std::vector<FilaConsulta> FilasDeRecordset(ado::Recordset& rs, const LecturaFilas& lectura,
                                           const base::Manejador& manejador);

}  // namespace lookup
