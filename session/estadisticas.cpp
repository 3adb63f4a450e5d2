// The statistics database bootstrap (see estadisticas.h). Statement texts are the
// suite's own, byte for byte; values between apostrophes go through the literal builder
// (the fixed login and password hold none, so the texts are unchanged).
#include "session/estadisticas.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include "ado/errors.h"
#include "base/archivo_completo.h"
#include "base/carpeta_aplicacion.h"
#include "base/error.h"
#include "base/lugares.h"
#include "base/pasos.h"
#include "base/redondeo.h"
#include "base/texto.h"
#include "data/global.h"
#include "base/literal_sql.h"
#include "session/cfg.h"
#include "session/ejecutar_script.h"
#include "session/sesion.h"
#include "ui/operador.h"

using namespace base;

namespace {

const QString kEstadisticas = QStringLiteral("QV_ESTADISTICAS");
const QString kClaveEstadisticas = QStringLiteral("PZ_FARANDULEROS");
const QString kCrLf = QStringLiteral("\r\n");
const int16_t kTiempoPorDefecto = 360;

enum : long { kClaveNoCumple = 15116, kBaseNoExiste = 15010, kLoginExiste = 15025 };

// " setupadmin" keeps the blank the suite's texts have ("',  setupadmin").
const QStringList& rolesServidor() {
    static const QStringList r = {QStringLiteral("sysadmin"),     QStringLiteral("securityadmin"),
                                  QStringLiteral("serveradmin"),  QStringLiteral(" setupadmin"),
                                  QStringLiteral("processadmin"), QStringLiteral("diskadmin"),
                                  QStringLiteral("dbcreator")};
    return r;
}

const QStringList& rolesBase() {
    static const QStringList r = {QStringLiteral("db_accessadmin"),  QStringLiteral("db_backupoperator"),
                                  QStringLiteral("db_datareader"),   QStringLiteral("db_datawriter"),
                                  QStringLiteral("db_ddladmin"),     QStringLiteral("db_owner"),
                                  QStringLiteral("db_securityadmin")};
    return r;
}

const QStringList& rolesOracle() {
    static const QStringList r = {QStringLiteral("DBA"),
                                  QStringLiteral("CTXAPP"),
                                  QStringLiteral("WKUSER"),
                                  QStringLiteral("\"CONNECT\""),
                                  QStringLiteral("OLAP_DBA"),
                                  QStringLiteral("\"RESOURCE\""),
                                  QStringLiteral("XDBADMIN"),
                                  QStringLiteral("EJBCLIENT"),
                                  QStringLiteral("MGMT_USER"),
                                  QStringLiteral("OLAP_USER"),
                                  QStringLiteral("JAVAIDPRIV"),
                                  QStringLiteral("JAVA_ADMIN"),
                                  QStringLiteral("DMUSER_ROLE"),
                                  QStringLiteral("JAVASYSPRIV"),
                                  QStringLiteral("JAVA_DEPLOY"),
                                  QStringLiteral("OEM_MONITOR"),
                                  QStringLiteral("AQ_USER_ROLE"),
                                  QStringLiteral("JAVAUSERPRIV"),
                                  QStringLiteral("HS_ADMIN_ROLE"),
                                  QStringLiteral("JAVADEBUGPRIV"),
                                  QStringLiteral("WM_ADMIN_ROLE"),
                                  QStringLiteral("DM_CATALOG_ROLE"),
                                  QStringLiteral("SCHEDULER_ADMIN"),
                                  QStringLiteral("AUTHENTICATEDUSER"),
                                  QStringLiteral("EXP_FULL_DATABASE"),
                                  QStringLiteral("IMP_FULL_DATABASE"),
                                  QStringLiteral("DELETE_CATALOG_ROLE"),
                                  QStringLiteral("SELECT_CATALOG_ROLE"),
                                  QStringLiteral("EXECUTE_CATALOG_ROLE"),
                                  QStringLiteral("AQ_ADMINISTRATOR_ROLE"),
                                  QStringLiteral("LOGSTDBY_ADMINISTRATOR"),
                                  QStringLiteral("RECOVERY_CATALOG_OWNER"),
                                  QStringLiteral("GATHER_SYSTEM_STATISTICS")};
    return r;
}

const QStringList& objetosOracle() {
    static const QStringList r = {QStringLiteral("CTXSYS.CTX_VALIDATE"),
                                  QStringLiteral("CTXSYS.DRI_MOVE_CTXSYS"),
                                  QStringLiteral("EXFSYS.EXF$CHECK_PRIVILEGE"),
                                  QStringLiteral("EXFSYS.EXF$EXPCORRCHKOCI"),
                                  QStringLiteral("EXFSYS.EXF$EXPFUNCLISTCHK"),
                                  QStringLiteral("EXFSYS.EXF$XPDUMPTAGSINFO"),
                                  QStringLiteral("EXFSYS.GETDUMMYTAGS"),
                                  QStringLiteral("EXFSYS.GETTAGSARROCI"),
                                  QStringLiteral("WKSYS.MOVE_WK"),
                                  QStringLiteral("OUTLN.ORA$GRANT_SYS_SELECT"),
                                  QStringLiteral("SYSTEM.ORA$_SYS_REP_AUTH"),
                                  QStringLiteral("WMSYS.OWM_VALIDATE"),
                                  QStringLiteral("SYSMAN.SETEMUSERCONTEXT"),
                                  QStringLiteral("SYSMAN.SETEMVIEWUSERCONTEXT"),
                                  QStringLiteral("XDB.SETMODFLG"),
                                  QStringLiteral("ORDSYS.SI_APPENDCLRHSTGR"),
                                  QStringLiteral("ORDSYS.SI_CHGCONTENT"),
                                  QStringLiteral("ORDSYS.SI_CONVERTFORMAT"),
                                  QStringLiteral("ORDSYS.SI_SETAVGCLRFTR"),
                                  QStringLiteral("ORDSYS.SI_SETCLRHSTGRFTR"),
                                  QStringLiteral("ORDSYS.SI_SETPSTNLCLRFTR"),
                                  QStringLiteral("ORDSYS.SI_SETTEXTUREFTR"),
                                  QStringLiteral("CTXSYS.SYNCRN"),
                                  QStringLiteral("WKSYS.UPDATE_ACL_CACHE_SIZE"),
                                  QStringLiteral("DMSYS.VALIDATE_ODM"),
                                  QStringLiteral("ORDSYS.VALIDATE_ORDIM"),
                                  QStringLiteral("ORDSYS.VALIDATE_ORDIM_WITH_DETAILS"),
                                  QStringLiteral("MDSYS.VALIDATE_SDO"),
                                  QStringLiteral("WKSYS.WK$POST_OPTIMIZE_INDEX"),
                                  QStringLiteral("WKSYS.WK$PRE_OPTIMIZE_INDEX"),
                                  QStringLiteral("WKSYS.WK$UPD_INST"),
                                  QStringLiteral("XDB.XDB$INITXDBSCHEMA"),
                                  QStringLiteral("XDB.XDB$PATCHUPDELETESCHEMA"),
                                  QStringLiteral("XDB.XDB$PATCHUPSCHEMA"),
                                  QStringLiteral("XDB.XDB_DATASTORE_PROC")};
    return r;
}

// Between apostrophes: N'login', 'password' ...
QString q(const QString& valor) { return ContenidoLiteralSQL(valor); }

QString addlogin(const QString& login, const QString& password, const QString& baseDatos) {
    return QStringLiteral("EXEC  sp_addlogin N'") + q(login) + QStringLiteral("', '") + q(password) +
           QStringLiteral("', '") + q(baseDatos) + QStringLiteral("'");
}

QString srvrolemember(const QString& login, const QString& rol) {
    return QStringLiteral("EXEC sp_addsrvrolemember N'") + q(login) + QStringLiteral("', ") + rol;
}

QString grantdbaccess(const QString& login) {
    return QStringLiteral("EXEC sp_grantdbaccess @loginame = '") + q(login) + QStringLiteral("' , @name_in_db ='") +
           q(login) + QStringLiteral("'");
}

QString addrolemember(const QString& login, const QString& rol) {
    return QStringLiteral("EXEC sp_addrolemember N'") + rol + QStringLiteral("', N'") + q(login) + QStringLiteral("'");
}

QString formaOracle(const QString& login, const QString& password) {
    QString t = QStringLiteral("CREATE USER ") + login + QStringLiteral(" IDENTIFIED BY \"") + password +
                QStringLiteral("\"") + kCrLf;
    t += QStringLiteral(" DEFAULT TABLESPACE USERS") + kCrLf + QStringLiteral(" TEMPORARY TABLESPACE TEMP") + kCrLf +
         QStringLiteral(" PROFILE Default") + kCrLf + QStringLiteral(" ACCOUNT UNLOCK") + kCrLf;
    for (const QString& rol : rolesOracle())
        t += QStringLiteral(" GRANT ") + rol + QStringLiteral(" TO ") + login + QStringLiteral(" WITH ADMIN OPTION") +
             kCrLf;
    t += QStringLiteral(" ALTER USER ") + login + QStringLiteral(" DEFAULT ROLE DBA,\"CONNECT\"") + kCrLf;
    t += QStringLiteral(" GRANT UNLIMITED TABLESPACE TO ") + login + QStringLiteral(" WITH ADMIN OPTION") + kCrLf;
    for (const QString& objeto : objetosOracle())
        t += QStringLiteral(" GRANT EXECUTE ON ") + objeto + QStringLiteral(" TO ") + login +
             QStringLiteral(" WITH GRANT OPTION") + kCrLf;
    return t;
}

bool servidorEmbebido() { return Iguales(Trim(DBMain().gServidor), QStringLiteral("sqlite")); }

// On the embedded server a database of the company's server is a file in the company
// file's folder: the statistics object names that file (SQL Server's AttachDbFilename),
// whatever the current folder is.
void ubicarEnServidor(DB_Dll& est, const QString& baseDatos) {
    if (!servidorEmbebido()) return;
    const QString carpeta = QFileInfo(QDir::current().absoluteFilePath(DBMain().gDBName)).absolutePath();
    est.gExtended = QStringLiteral("AttachDbFilename=") +
                    QDir(carpeta).absoluteFilePath(baseDatos + QStringLiteral(".sqlite")) + QStringLiteral(";");
}

int16_t tiempoDeEspera(const QString& valor) {
    const double v = RedondeoPar(Val(valor));
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) Lanzar(err::Desbordamiento);
    return static_cast<int16_t>(v);
}

}  // namespace

QString RutaCompletoQVE() { return ArchivoInstalado(QStringLiteral("completoqve.sql")); }

void AbrirEstadisticas() {
    Sesion& s = gSesion();
    DB_Dll& est = DBEstadisticas();
    DB_Dll& db = DBMain();
    EjecutarPasos({
                      [&] { s.gTimeOut = kTiempoPorDefecto; },
                      [&] {
                          if (est.gOpenFlag) est.gCnn.Close();
                      },
                      [&] { CreaUsuarioBD(kEstadisticas, kEstadisticas, kClaveEstadisticas, nullptr); },
                      [&] {
                          est.gProveedor = est.pSQLOLEDB();
                          est.gServidor = db.gServidor;
                          est.gDBName = kEstadisticas;
                          est.gUsuario = kEstadisticas;
                          est.gUserPassWord = kClaveEstadisticas;
                          ubicarEnServidor(est, kEstadisticas);
                      },
                      [&] { est.OpenServerADODB(false, 3, QString(), true, false); },
                      [&] {
                          if (!est.gOpenFlag) return;
                          est.gCnn.setDefaultDatabase(kEstadisticas);
                          QString aux;
                          s.gTimeOut = tiempoDeEspera(CfgQV(QStringLiteral("TimeOut"), aux));
                          // A negative time-out would end every statement at once: taken as none given.
                          if (s.gTimeOut < 0) s.gTimeOut = 0;
                          if (s.gTimeOut == 0)
                              GrabaCfgQV(QStringLiteral("TimeOut"), Variant(0), QString(), false,
                                         QStringLiteral("BaseDeDatos"), true);
                      },
                      [&] {
                          if (s.gTimeOut == 0) s.gTimeOut = kTiempoPorDefecto;
                      },
                  },
                  IgnorarFalla);
}

void CreaUsuarioBD(const QString& baseDatos, const QString& login, const QString& password, DB_Dll* db) {
    DB_Dll& principal = DBMain();
    DB_Dll& usado = db ? *db : principal;
    bool fin = false;
    const Manejador manejador = [](const Error& e) {
        if (e.Number == ado::DB_E_ERRORSINCOMMAND) return Continuar;
        return ControlErrores(e, 18, QString());
    };
    if (Contiene(principal.gProveedor, QStringLiteral("ORACLE"))) {
        PasoGuardado([&] { principal.EjecutaConsultaSQL(formaOracle(login, password)); }, manejador);
        return;
    }
    EjecutarPasos({
                      [&] {
                          usado.gCnn.errors().Clear();
                          usado.EjecutaConsultaSQL(addlogin(login, password, baseDatos) + QStringLiteral(",'Spanish'"));
                      },
                      [&] {
                          ado::Errors& errores = usado.gCnn.errors();
                          if (errores.Count() == 0) return;
                          const ado::Error primero = errores.Item(0);
                          switch (primero.NativeError) {
                          case kClaveNoCumple:
                              ui::operador().MsgBox(
                                  primero.Description + kCrLf +
                                      QStringLiteral("Debe cambiar la contraseña del Usuario ") + login +
                                      QStringLiteral(" para que cumpla con las directivas de Windows."),
                                  ui::vbOKOnly, QString());
                              break;
                          case kBaseNoExiste: {
                              QString base = kEstadisticas;
                              CreaBaseDatos(principal.gServidor, kEstadisticas, kClaveEstadisticas, base);
                              break;
                          }
                          case kLoginExiste:
                              fin = true;
                              break;
                          default:
                              break;
                          }
                      },
                      [&] {
                          if (fin) return;
                          QString texto;
                          for (const QString& rol : rolesServidor())
                              texto += QLatin1Char(' ') + srvrolemember(login, rol);
                          usado.EjecutaConsultaSQL(texto);
                      },
                      [&] {
                          if (!fin) usado.EjecutaConsultaSQL(QLatin1Char(' ') + grantdbaccess(login));
                      },
                      [&] {
                          if (fin) return;
                          QString texto;
                          for (const QString& rol : rolesBase()) texto += QLatin1Char(' ') + addrolemember(login, rol);
                          usado.EjecutaConsultaSQL(texto);
                      },
                  },
                  manejador);
}

bool CreaBaseDatos(const QString& servidor, const QString& login, const QString& password, QString& baseDatos) {
    DB_Dll& est = DBEstadisticas();
    const QString script = RutaCompletoQVE();
    bool resultado = true;
    bool fin = false;
    QString cdb7Ruta;
    const Manejador manejador = [](const Error& e) {
        if (e.Number == ado::adErrObjectClosed) return Continuar;
        return ControlErrores(e, 18, QString());
    };
    const bool completo = EjecutarPasos(
        {
            [&] {
                if (QFileInfo::exists(script)) return;
                ui::operador().MsgBox(QStringLiteral("No se encuentra el archivo ") + script +
                                          QStringLiteral(", Por favor, ingrese la ruta donde se encuentra! "),
                                      ui::vbOKOnly, QString());
                resultado = false;
                fin = true;
            },
            [&] {
                if (!fin) baseDatos = Trim(baseDatos);
            },
            [&] {
                if (fin) return;
                const QChar cr(13);
                // A fixed name in a folder TEMP may share with other users.
                cdb7Ruta = CarpetaTrabajo() + QStringLiteral("CDB7.SQL");
                ComprobarQueNoEsDeOtroUsuario(cdb7Ruta);
                ArchivoCompleto cdb7(cdb7Ruta);
                cdb7.EscribirLinea(QStringLiteral("Create Database ") + baseDatos +
                                   QStringLiteral(" COLLATE Latin1_General_CI_AI ") + cr);
                cdb7.EscribirLinea(QStringLiteral("GO") + cr);
                cdb7.EscribirLinea(QStringLiteral("USE ") + baseDatos + cr);
                cdb7.EscribirLinea(addlogin(login, password, baseDatos));
                for (const QString& rol : rolesServidor()) cdb7.EscribirLinea(srvrolemember(login, rol));
                cdb7.EscribirLinea(grantdbaccess(login));
                for (const QString& rol : rolesBase()) cdb7.EscribirLinea(addrolemember(login, rol));
                cdb7.Confirmar();
            },
            [&] {
                if (fin) return;
                bool permitido = false;
                Ejecutar(cdb7Ruta, nullptr, QString(), permitido, false);
            },
            [&] {
                if (!fin) est.gCnn.Close();
            },
            [&] {
                if (fin) return;
                est.gOpenFlag = false;
                est.gUsuario = login;
                est.gDBName = baseDatos;
                est.gUserPassWord = password;
                est.gServidor = NombreServidor(servidor);
                ubicarEnServidor(est, baseDatos);
                est.OpenServerADODB(false, 3, QString(), false, true);
                if (!est.gOpenFlag) {
                    resultado = false;
                    fin = true;
                }
            },
            [&] {
                if (!fin) est.gCnn.setDefaultDatabase(baseDatos);
            },
            [&] {
                if (fin) return;
                bool permitido = false;
                Ejecutar(script, nullptr, QString(), permitido, false);
            },
        },
        manejador);
    return completo && resultado;
}
