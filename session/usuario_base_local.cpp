// The embedded database's user check: one short read-only look at ta_usuarios through
// a connection of its own, opened and closed here.
#include "session/usuario_base_local.h"
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/error.h"
#include "base/texto.h"
#include "base/literal_sql.h"

bool EsBaseLocal(const QString& servidor) {
    return base::Trim(servidor).compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) == 0;
}

bool UsuarioAdmitidoEnBaseLocal(const QString& base, const QString& usuario) {
    try {
        ado::Connection cn;
        cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + base + QStringLiteral(";"));
        const auto cantidad = [&](const QString& condicion) {
            ado::Recordset rs = cn.Execute(QStringLiteral("SELECT COUNT(*) AS Cantidad FROM ta_usuarios") + condicion);
            return rs.Fields(0).Value().toDouble();
        };
        if (cantidad(QString()) == 0) return true;
        return cantidad(QStringLiteral(" WHERE LTRIM(RTRIM(nombre)) = ") + LiteralSQL(base::Trim(usuario))) > 0;
    } catch (const base::Error&) {
        return true;
    }
}
