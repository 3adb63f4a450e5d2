// The connections of DB_Dll: the connection-string forms (SQL Server, Oracle, Access),
// the sign-in dialog, OpenServerADODB with its administrator check and its failure
// dialog, the reconnection used by AbrirRecordset, and the Access file connection.
// Every routine runs as base::EjecutarPasos steps whose handler answers 4 (repeat the
// step), 5 (go on) or anything else (leave).
#include "ado/provider.h"
#include "base/pasos.h"
#include "base/texto.h"
#include "data/db_dll.h"
#include "data/global.h"
#include "data/valores_sql.h"
#include "ui/operador.h"

using base::InStr;
using base::Trim;

namespace {
const QString kTituloConexion = QStringLiteral(" Error de Conexion a Base de Datos");
}  // namespace

// Builds gConnString from the properties. A "#" in gServidor selects the Oracle form, which takes
// its data source from gDBName, ignores gServidor and adds nothing from gExtended. Otherwise the
// SQL Server form uses pSQLOLEDB() rather than gProveedor and appends gExtended as it stands.
void DB_Dll::ArmarCadenaConexion() {
    if (InStr(gServidor, QStringLiteral("#")) > 0) {
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + ado::ValorAdo(gDBName) +
                      QStringLiteral(";User Id=") + ado::ValorAdo(gUsuario) + QStringLiteral(";Password=") +
                      ado::ValorAdo(gUserPassWord) + QStringLiteral(";");
    } else {
        // each value quoted when it holds ";", so that a password like "p;}=x{" arrives whole
        gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") +
                      ado::ValorAdo(gServidor) + QStringLiteral(";") + QStringLiteral("Database =") +
                      ado::ValorAdo(gDBName) + QStringLiteral(";") + QStringLiteral("UId=") + ado::ValorAdo(gUsuario) +
                      QStringLiteral(";") + QStringLiteral("Pwd=") + ado::ValorAdo(gUserPassWord) +
                      QStringLiteral(";") + gExtended;
    }
}

// The sign-in dialog (frmAcceso) filled with the current values; true when accepted.
bool DB_Dll::PedirAcceso() {
    // Plataforma starts at 0 and the dialog sets it. On return, 1 selects Oracle and any other
    // value selects SQL Server.
    ui::DatosAcceso datos;
    datos.DbName = gDBName;
    datos.Servidor = gServidor;
    datos.UserId = gUsuario;
    datos.UserPassword = gUserPassWord;
    datos.Plataforma = 0;
    if (ui::operador().PedirAcceso(datos)) {
        gOpenFlag = true;
        gDBName = datos.DbName;
        gServidor = datos.Servidor;
        gUsuario = datos.UserId;
        gUserPassWord = datos.UserPassword;
        if (datos.Plataforma == 1) {
            gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
            // The "#" is added only once, so that ArmarCadenaConexion picks the Oracle form. For
            // example, "srv" becomes "srv#", and "srv#" stays as it is.
            if (InStr(gServidor, QStringLiteral("#")) == 0) gServidor += QStringLiteral("#");
        } else {
            gProveedor = pSQLOLEDB();
        }
    } else {
        // A cancelled dialog leaves every connection property as it was and only clears the flag.
        gOpenFlag = false;
    }
    return gOpenFlag;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    // Set when the sign-in is cancelled or the administrator check is skipped. EjecutarPasos still
    // runs the later steps in order, so each of them returns at once when this is set.
    bool fin = false;
    // Limits the 3705 rule to one close per call, so a second "already open" failure leaves
    // instead of repeating forever.
    bool cerradaParaReintentar = false;

    // The 3705 rule: an already-open connection is closed once and the step repeated.
    auto reglaYaAbierta = [&](const base::Error& e) {
        if (e.Number != ado::adErrObjectOpen || cerradaParaReintentar) return false;
        cerradaParaReintentar = true;
        // A failing Close is ignored, and the repeated step then decides the outcome.
        base::PasoGuardado([&] { gCnn.Close(); }, base::IgnorarFalla);
        return true;
    };

    auto manejador = [&](const base::Error& e) -> int {
        // Without MuestraError nothing is shown: only the 3705 rule can repeat the step, and any
        // other failure leaves with gOpenFlag false.
        if (!MuestraError) {
            if (reglaYaAbierta(e)) return base::Reintentar;
            gOpenFlag = false;
            return 0;
        }
        // When the provider reported errors, the first one is shown with its state, number,
        // description and native code. Answering Yes clears the errors, asks for the sign-in
        // again, rebuilds the string and repeats the failed step.
        if (gCnn.errors().Count() > 0) {
            const ado::Error& x = gCnn.errors().Item(0);
            const QChar cr(13);
            const QString texto = QStringLiteral(" Estado de Sql: ") + x.SQLState + cr +
                                  QStringLiteral("Numero de Error: ") + QString::number(x.Number) + cr +
                                  QStringLiteral("Descripcion: ") + x.Description + cr +
                                  QStringLiteral("Codigo Nativo: ") + QString::number(x.NativeError) + cr +
                                  QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
            if (ui::operador().MsgBox(texto, ui::vbYesNo + ui::vbCritical, kTituloConexion) == ui::vbYes) {
                gCnn.errors().Clear();
                // Cancelling the sign-in here leaves, and PedirAcceso has already cleared
                // gOpenFlag.
                if (!PedirAcceso()) return 0;
                ArmarCadenaConexion();
                return base::Reintentar;
            }
            gOpenFlag = false;
            return 0;
        }
        // When the provider reported no errors, the 3705 rule comes before the plain message.
        if (reglaYaAbierta(e)) return base::Reintentar;
        ui::operador().MsgBox(e.Description, ui::vbOKOnly, QString());
        // Reporting a failed open as open would let callers query a closed connection:
        // the flag tells whether the connection is really open.
        gOpenFlag = gCnn.State() == ado::adStateOpen;
        return 0;
    };

    base::EjecutarPasos({
                            [&] {
                                // Raised first so that the handler alone clears it on failure.
                                // When no step fails, it stays true.
                                gOpenFlag = true;
                                if (gProveedor.isEmpty()) gProveedor = QStringLiteral("SQLOLEDB");
                            },
                            [&] {
                                // A blank or all-space ConnString gets the form built from the
                                // properties.
                                if (Trim(ConnString).isEmpty())
                                    ArmarCadenaConexion();
                                else
                                    gConnString = ConnString;
                            },
                            [&] {
                                // When the dialog is shown, the string is rebuilt from its values,
                                // which replaces any ConnString that was given.
                                if (!PideParametrosSQL) return;
                                if (!PedirAcceso()) {
                                    fin = true;
                                    return;
                                }
                                ArmarCadenaConexion();
                            },
                            [&] {
                                if (fin) return;
                                // The cursor location has to be set before Open for the connection
                                // to use it.
                                gCnn.setCursorLocation(lCursor);
                                gCnn.Open(gConnString, QString(), QString(), -1);
                            },
                            [&] {
                                if (fin) return;
                                // When ValidaAdmin is false, every user counts as an administrator
                                // and the check step is skipped.
                                if (!ValidaAdmin) {
                                    gEsAdmin = true;
                                    fin = true;
                                }
                            },
                            [&] {
                                // A blank database name, or a missing TA_USUARIOS table, leaves
                                // gEsAdmin as it was before the call.
                                if (fin || Trim(gDBName).isEmpty()) return;
                                gCnn.setDefaultDatabase(gDBName);
                                if (!DBMain().ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) return;
                                // In non-interactive mode, a database that has a user table treats
                                // the user as an administrator without reading it.
                                if (!MuestraError) {
                                    gEsAdmin = true;
                                    return;
                                }
                                // Reads the trimmed Administrador column of the ta_usuarios row
                                // whose nombre equals gUsuario, compared as type 8.
                                const base::Variant admin =
                                    DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                                               QStringLiteral("nombre"), base::Variant(8), QString(), true, false);
                                // Only a numeric value of exactly 1 makes the user an
                                // administrator.
                                gEsAdmin = NumeroDe(admin) == 1.0;
                            },
                        },
                        manejador);
}

void DB_Dll::ReintentaConectar() {
    auto manejador = [&](const base::Error& e) -> int {
        // The closed-object error is raised by Close on a connection that is already closed. Going
        // on lets Open still run.
        if (e.Number == ado::adErrObjectClosed) return base::Continuar;
        gOpenFlag = false;
        // E_FAIL leaves silently, with gOpenFlag false.
        if (e.Number == ado::E_FAIL) return 0;
        // Any other failure goes to the class dialog, whose answer repeats the step, goes on or
        // leaves.
        return TratamientoErrores(e, BotonesPorDefecto, QStringLiteral("AbrirRecordset"));
    };
    // gOpenFlag is cleared first and raised only by the last step, so leaving at any earlier step
    // reports the connection as closed.
    base::EjecutarPasos({
                            [&] { gOpenFlag = false; },
                            [&] { gCnn.setCommandTimeout(5); },
                            [&] { gCnn.Close(); },
                            [&] { gCnn.Open(gCnn.ConnectionString(), DBMain().gUsuario, DBMain().gUserPassWord, -1); },
                            [&] { gOpenFlag = true; },
                        },
                        manejador);
}

// Both key names come from the caller. With the defaults, user "u" and password "p", the string is
// "PROVIDER=…;Data Source =file;User ID=u;Password=p;" followed by gExtended.
QString DB_Dll::CadenaAccess(const QString& CadenaID, const QString& CadenaPWD) const {
    return QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") + QStringLiteral("Data Source =") +
           ado::ValorAdo(gDBName) + QStringLiteral(";") + CadenaID + QStringLiteral("=") + ado::ValorAdo(gUsuario) +
           QStringLiteral(";") + CadenaPWD + QStringLiteral("=") + ado::ValorAdo(gUserPassWord) + QStringLiteral(";") +
           gExtended;
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    // Creates the file dialog on first use and stores the chosen file in gDBName even when the
    // dialog is cancelled. It returns true only when a file was chosen.
    auto pasoArchivo = [&]() -> bool {
        if (!CmdDlg) CmdDlg = std::make_unique<ZkDialogoArchivoClass>();
        CmdDlg->TituloDialogo = QStringLiteral("Buscar Base de Datos");
        CmdDlg->FiltroDialogo = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
        CmdDlg->MostrarAbrir();
        gDBName = CmdDlg->ArchivoElegido();
        return CmdDlg->DialogoCancelado() == 0;
    };

    // Each pass is one attempt to open. A pass repeats only when the handler sets reiniciar, and
    // every other outcome returns.
    for (;;) {
        bool reiniciar = false;
        bool fin = false;
        QString cadena;
        auto manejador = [&](const base::Error& e) -> int {
            if (gCnn.errors().Count() > 0) {
                const QString estado = gCnn.errors().Item(0).SQLState;
                // For these SQL states the file dialog is shown again. A chosen file starts a new
                // attempt, and a cancel ends the routine.
                if (estado == QLatin1String("3024") || estado == QLatin1String("3051") ||
                    estado == QLatin1String("3044")) {
                    reiniciar = pasoArchivo();
                    return 0;
                }
                // For this state, a database password is appended to gExtended and the whole
                // attempt starts over.
                if (estado == QLatin1String("3031")) {
                    QString clave;
                    // When gIgnoraPassWord is true, the user's password is reused as the database
                    // password. Otherwise the operator types it in.
                    if (!gIgnoraPassWord.isEmpty() && !gIgnoraPassWord.isNull() && gIgnoraPassWord.toBool())
                        clave = gUserPassWord;
                    else
                        clave = ui::operador().InputBox(QStringLiteral("ingrese el password:"),
                                                        QStringLiteral("Password Access"));
                    gExtended += QStringLiteral(" Jet OLEDB:Database Password=") + clave + QStringLiteral(";");
                    reiniciar = true;
                    return 0;
                }
            }
            // Any other failure shows its number and description and ends the routine without a
            // new attempt.
            ui::operador().MsgBox(QString::number(e.Number) + QStringLiteral("  ") + e.Description, ui::vbCritical,
                                  QString());
            return 0;
        };
        base::EjecutarPasos({
                                [&] {
                                    // When gDBName is blank, the file dialog is shown first, and a
                                    // cancel marks the attempt as finished.
                                    if (Trim(gDBName).isEmpty() && !pasoArchivo()) fin = true;
                                },
                                [&] {
                                    if (fin) return;
                                    cadena = ConnString.isEmpty() ? CadenaAccess(CadenaID, CadenaPWD) : ConnString;
                                },
                                [&] {
                                    if (fin) return;
                                    gCnn.Open(cadena, QString(), QString(), -1);
                                    // gConnString changes only after Open succeeds, because a
                                    // failing Open goes to the handler, whose 0 leaves before this
                                    // line.
                                    gConnString = cadena;
                                },
                            },
                            manejador);
        if (!reiniciar) return;
    }
}
