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

// The widest column a record may set, in twips (about 66,000 pixels).
inline constexpr double kAnchoMaximoTwips = 1000000;

// The saved widths of `tabla` (any case) in twips, in column order; empty when the
// file or the record is missing. A list ends at its last "|", or before the first
// width that is not one: negative, wider than kAnchoMaximoTwips, or too large to read
// (a text that is not a number reads as 0, as it always did). Never raises for what the
// file holds.
QList<double> LeerAnchos(const QString& ruta, const QString& tabla);

// Replaces the record of `tabla` (or appends it) with the widths, keeping every other
// record. Raises base::Error when the file cannot be written.
void GrabarAnchos(const QString& ruta, const QString& tabla, const QList<int>& anchosTwips);

}  // namespace lookup
