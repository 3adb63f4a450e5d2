// GrabaAuxErr: one row of AUX_ERR per reported failure, through the main object's
// recordset (dynamic cursor, optimistic lock), each column set as its own step so that a
// missing column loses only its value. Never stops its caller.
#include "data/aux_err.h"
#include "base/entorno.h"
#include "base/format.h"
#include "base/pasos.h"
#include "base/reloj.h"
#include "companion/zorvkit.h"
#include "data/global.h"

void GrabaAuxErr(const QString& SQL, QString& Proceso, long Error, const base::Variant& Descripcion) {
    DB_Dll& db = DBMain();
    ado::Recordset rs;
    base::EjecutarPasos(
        {
            [&] {
                if (Proceso.isEmpty()) Proceso = base::Entorno::NombreEjecutable();
            },
            [&] {
                db.AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, nullptr,
                                  ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
            },
            [&] { rs.AddNew(); },
            [&] { rs.Fields(QStringLiteral("Proceso")).setValue(Proceso); },
            [&] {
                rs.Fields(QStringLiteral("Fecha"))
                    .setValue(base::Format(base::Variant(base::Reloj::Ahora()), FmtFechaHora()));
            },
            [&] { rs.Fields(QStringLiteral("Error")).setValue(base::Variant(static_cast<long long>(Error))); },
            [&] {
                rs.Fields(QStringLiteral("Descripcion")).setValue(ZkGeneral().Recortar(Descripcion.toString(), 250));
            },
            [&] { rs.Fields(QStringLiteral("SQL")).setValue(SQL); },
            [&] { rs.Fields(QStringLiteral("PC")).setValue(ZkSesion().NombreMaquina()); },
            [&] { rs.Fields(QStringLiteral("Usuario")).setValue(db.gUsuario); },
            [&] { rs.Update(); },
            [&] { db.CierraRecordset(rs); },
        },
        base::IgnorarFalla);
}

void GrabaAuxErr(const QString& SQL, const QString& Proceso, long Error, const base::Variant& Descripcion) {
    QString copia = Proceso;
    GrabaAuxErr(SQL, copia, Error, Descripcion);
}
