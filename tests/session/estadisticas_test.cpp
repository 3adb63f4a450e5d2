// The statistics database bootstrap: the statement texts of both server forms as the
// server receives them, what each answer of sp_addlogin leads to, CDB7.SQL byte for
// byte, and for real on SQLite: the statistics file beside the company file on the
// first start, only the login attempt on later ones, and the command time-out.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "ado/registro_sentencias.h"
#include "ado/sqlite/base_sqlite.h"
#include "base/entorno.h"
#include "base/globales.h"
#include "data/global.h"
#include "session/cfg.h"
#include "session/estadisticas.h"
#include "session/inicio_sistema.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/proveedor_guionado.h"
#include "tests/common/variable_entorno.h"
#include "ui/operador_guionado.h"

namespace {

// Recovers the scripted operator behind ui::operador() so tests can read the messages shown and
// set default answers. It assumes the installed operator is the scripted one.
ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

// The first text the bootstrap sends, matched exactly. It has two spaces after EXEC and a trailing
// language argument 'Spanish', which the copy written to CDB7.SQL lacks.
const QString kAddLogin =
    QStringLiteral("EXEC  sp_addlogin N'QV_ESTADISTICAS', 'PZ_FARANDULEROS', 'QV_ESTADISTICAS','Spanish'");
// The seven server roles, sent as one text in which each EXEC starts with a space. The double
// space before setupadmin is part of the expected text, as it is in CDB7.SQL.
const QString kRolesServidor = QStringLiteral(
    " EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', sysadmin EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', securityadmin"
    " EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', serveradmin EXEC sp_addsrvrolemember N'QV_ESTADISTICAS',  setupadmin"
    " EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', processadmin EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', diskadmin"
    " EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', dbcreator");
// The database access grant, sent as the third text after the login and the server roles.
const QString kAcceso =
    QStringLiteral(" EXEC sp_grantdbaccess @loginame = 'QV_ESTADISTICAS' , @name_in_db ='QV_ESTADISTICAS'");
// The seven database roles, sent as one text, the last of the bootstrap.
const QString kRolesBase = QStringLiteral(
    " EXEC sp_addrolemember N'db_accessadmin', N'QV_ESTADISTICAS' EXEC sp_addrolemember N'db_backupoperator', "
    "N'QV_ESTADISTICAS' EXEC sp_addrolemember N'db_datareader', N'QV_ESTADISTICAS' EXEC sp_addrolemember "
    "N'db_datawriter', N'QV_ESTADISTICAS' EXEC sp_addrolemember N'db_ddladmin', N'QV_ESTADISTICAS' EXEC "
    "sp_addrolemember N'db_owner', N'QV_ESTADISTICAS' EXEC sp_addrolemember N'db_securityadmin', N'QV_ESTADISTICAS'");

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    // An unreadable or missing file yields an empty array, so a byte comparison fails instead of
    // the test aborting.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The statements of the bootstrap among those the start-up sends.
QStringList delArranque(const QStringList& todas) {
    // Keeps a statement if it contains "sp_" or starts with "Create Database" or "USE", in the
    // order sent. For example, "SET NOCOUNT ON" and the start-up's own queries are dropped.
    QStringList r;
    for (const QString& s : todas)
        if (s.contains(QLatin1String("sp_")) || s.startsWith(QLatin1String("Create Database")) ||
            s.startsWith(QLatin1String("USE")))
            r << s;
    return r;
}

class Estadisticas : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installs an end-of-program handler that ignores the code it receives.
        InstalarFinDelPrograma([](int) {});
        // Every test starts with an empty statement log; TearDown stops the recording.
        ado::RegistroSentencias::Iniciar();
    }
    void TearDown() override { ado::RegistroSentencias::Detener(); }
    // Opens the main connection against the scripted server, with server SRV01 and database
    // EMPRESA. A non-empty provider replaces gProveedor only after the open, which selects the
    // form of texts the code under test builds. Recording restarts at the end so the log holds
    // only what the tested call sends, not the open itself.
    void conectarGuionado(const QString& proveedor = QString()) {
        DB_Dll& db = DBMain();
        db.gServidor = QStringLiteral("SRV01");
        db.gDBName = QStringLiteral("EMPRESA");
        db.OpenServerADODB(false, 3, prueba::ServidorGuionado::Cadena(), false, false);
        ASSERT_TRUE(db.gOpenFlag);
        if (!proveedor.isEmpty()) db.gProveedor = proveedor;
        ado::RegistroSentencias::Iniciar();
    }
    void iniciar() {
        QString conexion;
        // Runs the whole start-up against the SQLite company file as user ana. The connection text
        // the start-up returns is not examined.
        InicioSistema(
            false,
            QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;"),
            conexion, 3);
        ASSERT_TRUE(DBMain().gOpenFlag);
    }
    // Where the statistics file is expected: in the company file's folder, not in the current
    // folder or TEMP.
    QString estadisticas() const { return base.carpeta() + QStringLiteral("/QV_ESTADISTICAS.sqlite"); }

    prueba::CarpetaTemporal temporal;
    // Members are built in declaration order, so the temporary folder exists before TEMP is
    // pointed at it; CDB7.SQL is written there.
    prueba::Variable temp{"TEMP", temporal.ruta().toLocal8Bit()};
    prueba::ServidorGuionado servidor;
    prueba::BaseDePrueba base;
};

// --- the SQL Server form, answers scripted per native code --------------------------

struct CasoLogin {
    const char* nombre;
    // Zero means no scripted answer is installed, so sp_addlogin succeeds.
    long respuesta;  // native code of sp_addlogin's failure, 0: it succeeds
    // Whether the three role texts follow the login text.
    bool siguenLosRoles;
    // How many messages the operator must have shown.
    int mensajes;
};

// Makes gtest print the case name instead of the struct bytes.
void PrintTo(const CasoLogin& c, std::ostream* os) { *os << c.nombre; }

class Login : public Estadisticas, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(Login, la_respuesta_de_sp_addlogin_decide_lo_que_sigue) {
    conectarGuionado();
    // The scripted server matches the statement by its start, including the two spaces after EXEC.
    if (GetParam().respuesta) servidor.respuestas[QStringLiteral("EXEC  sp_addlogin")] = GetParam().respuesta;
    CreaUsuarioBD(QStringLiteral("QV_ESTADISTICAS"), QStringLiteral("QV_ESTADISTICAS"),
                  QStringLiteral("PZ_FARANDULEROS"));
    QStringList esperadas = {kAddLogin};
    // Expected log: the login alone, or the login followed by server roles, access and database
    // roles, each as one text.
    if (GetParam().siguenLosRoles) esperadas << kRolesServidor << kAcceso << kRolesBase;
    EXPECT_EQ(ado::RegistroSentencias::Sentencias(), esperadas);
    EXPECT_EQ(guion().mensajes().size(), GetParam().mensajes);
}

// 15025 stops right after the login; any other code, such as 4242, carries on like success; 15116
// carries on too but shows one message.
INSTANTIATE_TEST_SUITE_P(CreaUsuarioBD, Login,
                         ::testing::Values(CasoLogin{"login_nuevo_recibe_los_roles", 0, true, 0},
                                           CasoLogin{"login_existente_15025_no_envia_nada_mas", 15025, false, 0},
                                           CasoLogin{"otro_error_sigue_con_los_roles", 4242, true, 0},
                                           CasoLogin{"clave_rechazada_15116_avisa_y_sigue", 15116, true, 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Estadisticas, clave_rechazada_avisa_con_el_texto_de_la_suite) {
    conectarGuionado();
    servidor.respuestas[QStringLiteral("EXEC  sp_addlogin")] = 15116;
    CreaUsuarioBD(QStringLiteral("QV_ESTADISTICAS"), QStringLiteral("QV_ESTADISTICAS"),
                  QStringLiteral("PZ_FARANDULEROS"));
    ASSERT_EQ(guion().mensajes().size(), 1);
    // The text joins the error line and the advice with CR LF.
    EXPECT_EQ(guion().mensajes()[0].texto,
              QStringLiteral("Error 15116 del servidor\r\nDebe cambiar la contraseña del Usuario QV_ESTADISTICAS para "
                             "que cumpla con las directivas de Windows."));
    EXPECT_EQ(guion().mensajes()[0].estilo, ui::vbOKOnly);
    EXPECT_TRUE(guion().mensajes()[0].titulo.isEmpty());
}

TEST_F(Estadisticas, base_inexistente_15010_escribe_y_corre_CDB7_y_sigue_con_los_roles) {
    conectarGuionado();
    servidor.respuestas[QStringLiteral("EXEC  sp_addlogin")] = 15010;
    // With vbNo as the default answer, the statistics connection attempt is not retried.
    guion().respuestaPorDefecto = ui::vbNo;  // the statistics server cannot be reached: do not retry
    CreaUsuarioBD(QStringLiteral("QV_ESTADISTICAS"), QStringLiteral("QV_ESTADISTICAS"),
                  QStringLiteral("PZ_FARANDULEROS"));

    // The file's first three lines end in CR CR LF and the rest in CR LF. The sp_addlogin line
    // inside it has no 'Spanish' argument, unlike kAddLogin.
    const QByteArray cdb7 =
        "Create Database QV_ESTADISTICAS COLLATE Latin1_General_CI_AI \r\r\n"
        "GO\r\r\n"
        "USE QV_ESTADISTICAS\r\r\n"
        "EXEC  sp_addlogin N'QV_ESTADISTICAS', 'PZ_FARANDULEROS', 'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', sysadmin\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', securityadmin\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', serveradmin\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS',  setupadmin\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', processadmin\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', diskadmin\r\n"
        "EXEC sp_addsrvrolemember N'QV_ESTADISTICAS', dbcreator\r\n"
        "EXEC sp_grantdbaccess @loginame = 'QV_ESTADISTICAS' , @name_in_db ='QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_accessadmin', N'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_backupoperator', N'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_datareader', N'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_datawriter', N'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_ddladmin', N'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_owner', N'QV_ESTADISTICAS'\r\n"
        "EXEC sp_addrolemember N'db_securityadmin', N'QV_ESTADISTICAS'\r\n";
    // CDB7.SQL is written into the folder TEMP points to.
    EXPECT_EQ(leer(temporal.archivo(QStringLiteral("CDB7.SQL"))), cdb7);

    const QStringList enviadas = ado::RegistroSentencias::Sentencias();
    // Guards the indexed reads below; with the three role texts the log holds seven entries.
    ASSERT_GE(enviadas.size(), 5);
    EXPECT_EQ(enviadas[0], kAddLogin);
    // SET NOCOUNT ON goes out before the script's batches.
    EXPECT_EQ(enviadas[1], QStringLiteral("SET NOCOUNT ON"));
    // The script is sent in batches split at GO lines. The GO line itself is not sent, and the
    // first batch arrives with a single CR before its LF.
    EXPECT_EQ(enviadas[2], QStringLiteral("Create Database QV_ESTADISTICAS COLLATE Latin1_General_CI_AI \r\n"));
    // The second batch runs from USE through the script's end as one text.
    EXPECT_TRUE(enviadas[3].startsWith(QStringLiteral("USE QV_ESTADISTICAS\r\nEXEC  sp_addlogin")));
    // The statistics connection failed, so completoqve.sql did not run; the roles follow.
    EXPECT_EQ(enviadas.mid(4), (QStringList{kRolesServidor, kAcceso, kRolesBase}));
}

TEST_F(Estadisticas, sin_completoqve_avisa_la_ruta_y_no_crea_nada) {
    conectarGuionado();
    prueba::CarpetaTemporal programa;
    // The program folder is empty, so completoqve.sql is not found there; the message names that
    // folder.
    base::Entorno::FijarCarpetaPrograma(programa.ruta());
    prueba::Variable datos("XDG_DATA_HOME", temporal.ruta().toLocal8Bit());
    // The name has spaces around it and is passed by reference; the outcome checked is only the
    // failure.
    QString nombre = QStringLiteral("  QV_ESTADISTICAS ");
    EXPECT_FALSE(CreaBaseDatos(QStringLiteral("SRV01"), QStringLiteral("QV_ESTADISTICAS"),
                               QStringLiteral("PZ_FARANDULEROS"), nombre));
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto,
              QStringLiteral("No se encuentra el archivo ") + programa.ruta() +
                  QStringLiteral("/completoqve.sql, Por favor, ingrese la ruta donde se encuentra! "));
    // Neither a statement nor CDB7.SQL is produced, so the file check comes before both.
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().isEmpty());
    EXPECT_FALSE(QFile::exists(temporal.archivo(QStringLiteral("CDB7.SQL"))));
}

// --- the Oracle form ---------------------------------------------------------------------

TEST_F(Estadisticas, oracle_en_cualquier_caja_envia_un_solo_texto_con_usuario_roles_y_permisos) {
    // The provider name is in mixed case, yet the Oracle form is chosen, as the single CREATE USER
    // text shows.
    conectarGuionado(QStringLiteral("oraoledb.ORACLE.1"));
    CreaUsuarioBD(QStringLiteral("QV_ESTADISTICAS"), QStringLiteral("QV_ESTADISTICAS"),
                  QStringLiteral("PZ_FARANDULEROS"));
    const QStringList enviadas = ado::RegistroSentencias::Sentencias();
    ASSERT_EQ(enviadas.size(), 1);
    const QStringList lineas = enviadas[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 1 + 4 + 33 + 1 + 1 + 35 + 1);  // the text ends with CR LF
    EXPECT_EQ(lineas[0], QStringLiteral("CREATE USER QV_ESTADISTICAS IDENTIFIED BY \"PZ_FARANDULEROS\""));
    EXPECT_EQ(lineas.mid(1, 4), (QStringList{" DEFAULT TABLESPACE USERS", " TEMPORARY TABLESPACE TEMP",
                                             " PROFILE Default", " ACCOUNT UNLOCK"}));
    EXPECT_EQ(lineas[5], QStringLiteral(" GRANT DBA TO QV_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[8], QStringLiteral(" GRANT \"CONNECT\" TO QV_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[10], QStringLiteral(" GRANT \"RESOURCE\" TO QV_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[37], QStringLiteral(" GRANT GATHER_SYSTEM_STATISTICS TO QV_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[38], QStringLiteral(" ALTER USER QV_ESTADISTICAS DEFAULT ROLE DBA,\"CONNECT\""));
    EXPECT_EQ(lineas[39], QStringLiteral(" GRANT UNLIMITED TABLESPACE TO QV_ESTADISTICAS WITH ADMIN OPTION"));
    EXPECT_EQ(lineas[40], QStringLiteral(" GRANT EXECUTE ON CTXSYS.CTX_VALIDATE TO QV_ESTADISTICAS WITH GRANT OPTION"));
    EXPECT_EQ(lineas[74],
              QStringLiteral(" GRANT EXECUTE ON XDB.XDB_DATASTORE_PROC TO QV_ESTADISTICAS WITH GRANT OPTION"));
    EXPECT_EQ(lineas[75], QString());
}

// --- for real, on the embedded server -------------------------------------------------------

TEST_F(Estadisticas, primer_arranque_crea_la_base_al_lado_y_el_segundo_solo_reconecta) {
    iniciar();
    EXPECT_TRUE(QFile::exists(estadisticas()));
    EXPECT_TRUE(DBEstadisticas().gOpenFlag);
    // With no usable TIMEOUT setting the session time-out is 360. The same value reaches the main
    // connection's command time-out.
    EXPECT_EQ(gSesion().gTimeOut, 360);
    EXPECT_EQ(DBMain().gCnn.CommandTimeout(), 360);
    EXPECT_TRUE(guion().mensajes().isEmpty());
    // Only the bootstrap statements are compared, filtered from everything the start-up sent.
    const QStringList primero = delArranque(ado::RegistroSentencias::Sentencias());
    ASSERT_GE(primero.size(), 3);
    EXPECT_EQ(primero[0], kAddLogin);
    EXPECT_TRUE(primero[1].startsWith(QStringLiteral("Create Database QV_ESTADISTICAS")));
    // The main connection is back on the company database.
    ado::Recordset rs;
    // A query on a company view succeeding shows the main connection was returned to the company
    // database after the statistics work.
    DBMain().AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM V_TA_CPTE"), rs);
    EXPECT_FALSE(rs.EOF_());
    // completoqve.sql built the statistics database, views read before their tables included.
    ado::Recordset vista;
    DBEstadisticas().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM V_EST_INGRESOS_PROGRAMA"), vista);
    EXPECT_FALSE(vista.EOF_());

    // Globals are reset and a fresh scripted operator is installed, so the second start sees no
    // state from the first. CDB7.SQL is removed to prove the second start does not write it again.
    base::ReiniciarGlobales();
    ui::instalarOperadorGuionado();
    QFile::remove(temporal.archivo(QStringLiteral("CDB7.SQL")));
    // Recording restarts so only the second start's statements are compared.
    ado::RegistroSentencias::Iniciar();
    iniciar();
    // The statistics file already exists, so only the login attempt is sent and no database is
    // created.
    EXPECT_EQ(delArranque(ado::RegistroSentencias::Sentencias()), QStringList{kAddLogin});
    EXPECT_FALSE(QFile::exists(temporal.archivo(QStringLiteral("CDB7.SQL"))));
    EXPECT_TRUE(DBEstadisticas().gOpenFlag);
    EXPECT_TRUE(guion().mensajes().isEmpty());
}

TEST_F(Estadisticas, una_carpeta_actual_distinta_no_cambia_donde_esta_la_base) {
    prueba::CarpetaTemporal otra;
    const QString antes = QDir::currentPath();
    // The current folder is restored right after the start-up so later tests are not affected by
    // the change.
    QDir::setCurrent(otra.ruta());
    iniciar();
    QDir::setCurrent(antes);
    EXPECT_TRUE(QFile::exists(estadisticas()));
    // Nothing is created relative to the current folder.
    EXPECT_FALSE(QFile::exists(otra.archivo(QStringLiteral("QV_ESTADISTICAS.sqlite"))));
    EXPECT_TRUE(DBEstadisticas().gOpenFlag);
}

struct CasoTiempo {
    const char* nombre;
    // A null pointer means the TIMEOUT row is deleted and not re-inserted.
    const char* fila;  // the TimeOut row's value; nullptr: no row
    // Expected session time-out after reopening.
    int tiempo;
    // Value CfgQV reports for TimeOut afterwards.
    const char* grabado;  // the row afterwards
};

void PrintTo(const CasoTiempo& c, std::ostream* os) { *os << c.nombre; }

class Tiempo : public Estadisticas, public ::testing::WithParamInterface<CasoTiempo> {};

TEST_P(Tiempo, el_tiempo_de_espera_sale_de_la_configuracion_de_estadisticas) {
    // The first start creates the statistics file; its TIMEOUT row is then rewritten directly in
    // the file before AbrirEstadisticas runs again.
    iniciar();
    const CasoTiempo& c = GetParam();
    QString sql = QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT';");
    if (c.fila)
        sql += QStringLiteral(
                   "INSERT INTO TA_CONFIGURACION (Clave, Valor, Grupo) VALUES ('TIMEOUT', '%1', 'BaseDeDatos');")
                   .arg(QString::fromUtf8(c.fila));
    ado::sqlite::EjecutarGuion(estadisticas(), sql);
    AbrirEstadisticas();
    EXPECT_EQ(gSesion().gTimeOut, c.tiempo);
    QString aux;
    EXPECT_EQ(CfgQV(QStringLiteral("TimeOut"), aux), QString::fromUtf8(c.grabado));
}

// Worked outcomes: "600" gives 600. "0", a missing row, "abc" and "-5" all give 360, with the row
// left as or rewritten to "0". "40000" also gives 360, but its row keeps "40000".
INSTANTIATE_TEST_SUITE_P(AbrirEstadisticas, Tiempo,
                         ::testing::Values(CasoTiempo{"seiscientos", "600", 600, "600"},
                                           CasoTiempo{"cero_da_360", "0", 360, "0"},
                                           CasoTiempo{"sin_fila_da_360_y_la_crea_en_cero", nullptr, 360, "0"},
                                           CasoTiempo{"texto_da_360", "abc", 360, "0"},
                                           CasoTiempo{"negativo_da_360", "-5", 360, "0"},
                                           CasoTiempo{"fuera_de_rango_da_360", "40000", 360, "40000"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Estadisticas, base_de_estadisticas_ilegible_deja_360_y_el_arranque_sigue) {
    // A folder in place of the file makes the statistics open fail.
    QDir().mkpath(estadisticas());  // a folder where the file should be: it cannot be opened
    iniciar();
    EXPECT_FALSE(DBEstadisticas().gOpenFlag);
    EXPECT_EQ(gSesion().gTimeOut, 360);
    // The access record, the start-up's last step, was written.
    ado::Recordset rs;
    DBMain().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM Control_Acceso"), rs);
    // Exactly one access row was written, so the failed statistics open did not stop the start-up.
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1"));
}

}  // namespace
