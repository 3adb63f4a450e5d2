// The column-widths file CONSULTASLEN.QVX of the grid lookup window: one line per
// table in the delimited record form ("TABLE","1440|2895|900|"), Windows-1252 with
// CR LF, widths in twips each followed by "|". Saving replaces the file whole (other
// tables' records kept in their order), so a failure leaves the old file as it was.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace lookup {

// The file's path: the application folder (beside consultas.qvx) + "CONSULTASLEN.QVX".
QString ArchivoAnchos();

// The two fields of a delimited record line (quoted texts may hold commas).
QStringList CamposDelimitados(const QString& linea);

// The saved widths of `tabla` (any case) in twips, in column order; empty when the
// file or the record is missing. A list ends at its last "|".
QList<double> LeerAnchos(const QString& ruta, const QString& tabla);

// Replaces the record of `tabla` (or appends it) with the widths, keeping every other
// record. Raises base::Error when the file cannot be written.
void GrabarAnchos(const QString& ruta, const QString& tabla, const QList<int>& anchosTwips);

}  // namespace lookup
