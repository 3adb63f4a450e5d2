#include "app/remitos_consultas.h"

#include "ado/recordset.h"
#include "data/db_dll.h"
#include "base/literal_sql.h"

namespace remitos {

QString SentenciaTalonarios() {
    return QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO='RM' AND ObservacionesR<>''");
}

// Two blanks after the third AND, as the suite writes it.
QString SentenciaRemitosDelPeriodo(const QString& puntoDeVenta, const QString& desde, const QString& hasta) {
    return QStringLiteral(
               "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' "
               "AND SUBSTRING(IDCOMPROBANTE,1,4)=") +
           LiteralSQL(puntoDeVenta) + QStringLiteral(" AND  (FECHA >= ") + LiteralSQL(desde) +
           QStringLiteral(" AND FECHA <= ") + LiteralSQL(hasta) + QStringLiteral(") order by IDCOMPROBANTE DESC");
}

// Static: the books are read whole, so the progress can say "n de N".
void AbrirTalonarios(DB_Dll& db, ado::Recordset& talonarios) {
    db.AbrirRecordset(SentenciaTalonarios(), talonarios, nullptr, ado::adOpenStatic, ado::adLockReadOnly, -1, true);
}

void AbrirRemitosDelPeriodo(DB_Dll& db, ado::Recordset& remitos, const QString& puntoDeVenta, const QString& desde,
                            const QString& hasta) {
    db.AbrirRecordset(SentenciaRemitosDelPeriodo(puntoDeVenta, desde, hasta), remitos, nullptr, ado::adOpenForwardOnly,
                      ado::adLockReadOnly, -1, true);
}

}  // namespace remitos
