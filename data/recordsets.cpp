// Statements and recordsets of DB_Dll: EjecutaConsultaSQL runs a statement (on Oracle a
// whole batch) and never raises; AbrirRecordset opens a recordset, reconnecting a lost
// connection; CierraRecordset closes one, cancelling a pending edit. The "@Admin_" and
// synonym rewriting is applied before a statement is sent.
#include "base/pasos.h"
#include "base/texto.h"
#include "data/db_dll.h"
#include "data/dialecto_oracle.h"
#include "data/global.h"
#include "data/sinonimos.h"
#include "ui/operador.h"

using base::Contiene;
using base::InStr;

namespace {
// A statement that keeps failing after a successful reconnection is repeated at most
// this many times within one AbrirRecordset call; then the error dialog decides.
constexpr int kMaxRepeticionesTrasReconexion = 3;
}  // namespace

void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp) {
    auto manejador = [&](const base::Error& e) -> int {
        if (e.Number == ado::adErrIllegalOperation) {
            base::EjecutarPasos({
                                    [&] { LrcsTemp.CancelUpdate(); },
                                    [&] {
                                        if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
                                    },
                                },
                                base::IgnorarFalla);
            return base::Continuar;
        }
        return TratamientoErrores(e, BotonesPorDefecto, QStringLiteral("CierraRecordset"));
    };
    base::PasoGuardado(
        [&] {
            if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
        },
        manejador);
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long& RecordsAffected, ado::Recordset* Lrcs) {
    auto manejador = [&](const base::Error& e) -> int {
        const bool transaccion = Contiene(SentenciaSQL, QStringLiteral("TRANS"));
        ado::Errors& errores = DBMain().gCnn.errors();
        if (errores.Count() > 0 && !transaccion && errores.Item(0).NativeError == 8152) {
            errores.Clear();
            return 0;
        }
        const bool silencioso = e.Number == ado::E_FAIL || e.Number == ado::DB_E_INTEGRITYVIOLATION ||
                                e.Number == ado::DB_E_NOTABLE || e.Number == ado::DB_E_ERRORSINCOMMAND || transaccion;
        if (!silencioso)
            ui::operador().MsgBox(e.Description, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
        return 0;
    };
    base::EjecutarPasos({
                            [&] {
                                const bool tieneAdmin = Contiene(SentenciaSQL, QStringLiteral("@ADMIN_"));
                                if (Contiene(SentenciaSQL, QStringLiteral("DROP")) &&
                                    Contiene(SentenciaSQL, QStringLiteral("CREATE"))) {
                                    if (tieneAdmin)
                                        SentenciaSQL = QuitarAdmin(SentenciaSQL);
                                    else if (!Contiene(SentenciaSQL, QStringLiteral("DELETE")))
                                        SentenciaSQL = SS_TSinonimos(SentenciaSQL);
                                } else {
                                    SentenciaSQL = QuitarAdmin(SentenciaSQL);
                                }
                            },
                            [&] {
                                if (EsCadenaOracle(gCnn.ConnectionString())) {
                                    // The runner consumes its script: it gets a copy, the caller keeps the
                                    // rewritten statement.
                                    QString lote = SentenciaSQL;
                                    EjecutaLoteOracle(lote, RecordsAffected);
                                    return;
                                }
                                ado::Recordset resultado = gCnn.Execute(SentenciaSQL, &RecordsAffected, -1);
                                if (Lrcs) *Lrcs = std::move(resultado);
                            },
                            [&] {
                                ado::Errors& errores = DBMain().gCnn.errors();
                                if (errores.Count() >= 1 && errores.Count() <= 2 &&
                                    !Contiene(SentenciaSQL, QStringLiteral("TRANS")) &&
                                    errores.Item(0).NativeError == 8152)
                                    errores.Clear();
                            },
                        },
                        manejador);
}

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, ado::Recordset* Lrcs) {
    QString copia = SentenciaSQL;
    long registros = 0;
    EjecutaConsultaSQL(copia, registros, Lrcs);
}

bool DB_Dll::CadenaNombraOracle() {
    const QString cadena = gCnn.ConnectionString();
    if (cadena != cadenaVista_) {
        cadenaOracle_ = InStr(cadena, QStringLiteral("ORACLE")) > 1;
        cadenaVista_ = cadena;
    }
    return cadenaOracle_;
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
    QString texto;
    int repeticiones = 0;
    auto manejador = [&](const base::Error& e) -> int {
        if ((e.Number == ado::E_FAIL || e.Number == ado::adErrInvalidConnection) && gCnn.errors().Count() > 0 &&
            repeticiones < kMaxRepeticionesTrasReconexion) {
            ReintentaConectar();
            if (!gOpenFlag) ReintentaConectar();
            if (gOpenFlag) {
                ++repeticiones;
                return base::Reintentar;
            }
        }
        return TratamientoErrores(e, BotonesPorDefecto, QStringLiteral("AbrirRecordset"));
    };
    base::EjecutarPasos(
        {
            [&] { CierraRecordset(Lrcs); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] { texto = (ConvOracle && CadenaNombraOracle()) ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL; },
            [&] { Lrcs.Open(texto, Conexionactiva ? *Conexionactiva : gCnn, CursorType, LockType, Options); },
        },
        manejador);
}

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
    QString copia = SentenciaSQL;
    AbrirRecordset(copia, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}
