// The two queries of the remitos export, in the suite's SQL Server dialect: the
// remitos receipt books, and for one point of sale the remitos of the period, highest
// identifier first. Every value goes between quotes through LiteralSQL.
#pragma once
#include <QString>

namespace ado {
class Recordset;
}
class DB_Dll;

namespace remitos {

QString SentenciaTalonarios();
// Dates as the window's dd/mm/yyyy texts; the point of sale formatted "0000".
QString SentenciaRemitosDelPeriodo(const QString& puntoDeVenta, const QString& desde, const QString& hasta);

// Read-only, through the main data-access object's AbrirRecordset: the books with a
// static cursor (their count is known), the remitos forward-only.
void AbrirTalonarios(DB_Dll& db, ado::Recordset& talonarios);
void AbrirRemitosDelPeriodo(DB_Dll& db, ado::Recordset& remitos, const QString& puntoDeVenta, const QString& desde,
                            const QString& hasta);

}  // namespace remitos
