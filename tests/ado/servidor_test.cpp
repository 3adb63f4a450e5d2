// The embedded provider's server-like answers: logins by whether their database's
// file exists, CREATE DATABASE and USE on files of the company file's folder, the
// database named by AttachDbFilename, and a view on a missing object refused with 208.
#include <gtest/gtest.h>
#include <QFile>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "tests/common/base_prueba.h"

namespace {

// The native code of the statement's failure; 0 when it succeeded.
long nativo(ado::Connection& cn, const QString& sql) {
    cn.errors().Clear();
    try {
        cn.Execute(sql);
    } catch (const base::Error&) {
        return cn.errors().Count() ? cn.errors().Item(0).NativeError : -1;
    }
    return 0;
}

class Servidor : public ::testing::Test {
  protected:
    void SetUp() override { cn.Open(base.cadena()); }
    QString archivo(const char* nombre) const { return base.carpeta() + QLatin1Char('/') + QLatin1String(nombre); }
    prueba::BaseDePrueba base;
    ado::Connection cn;
};

const QString kLogin =
    QStringLiteral("EXEC  sp_addlogin N'QV_ESTADISTICAS', 'PZ_FARANDULEROS', 'QV_ESTADISTICAS','Spanish'");

TEST_F(Servidor, login_sin_su_base_15010_y_con_ella_15025) {
    EXPECT_EQ(nativo(cn, kLogin), 15010);
    EXPECT_EQ(cn.errors().Item(0).Number, ado::DB_E_ERRORSINCOMMAND);
    EXPECT_EQ(nativo(cn, QStringLiteral("Create Database QV_ESTADISTICAS COLLATE Latin1_General_CI_AI \r\n")), 0);
    EXPECT_TRUE(QFile::exists(archivo("QV_ESTADISTICAS.sqlite")));
    // The first login after its database was created is new; then it exists.
    EXPECT_EQ(nativo(cn, kLogin), 0);
    EXPECT_EQ(nativo(cn, kLogin), 15025);
    EXPECT_EQ(nativo(cn, QStringLiteral("Create Database QV_ESTADISTICAS")), 1801);
}

TEST_F(Servidor, procedimientos_de_roles_se_aceptan_sin_efecto) {
    EXPECT_EQ(nativo(cn, QStringLiteral(
                             " EXEC sp_addsrvrolemember N'X', sysadmin EXEC sp_addsrvrolemember N'X',  setupadmin")),
              0);
    EXPECT_EQ(nativo(cn, QStringLiteral(" EXEC sp_grantdbaccess @loginame = 'X' , @name_in_db ='X'")), 0);
    EXPECT_EQ(nativo(cn, QStringLiteral(" EXEC sp_addrolemember N'db_owner', N'X'")), 0);
}

TEST_F(Servidor, USE_cambia_de_archivo_y_la_base_por_defecto_vuelve) {
    nativo(cn, QStringLiteral("Create Database OTRA"));
    EXPECT_EQ(nativo(cn, QStringLiteral("USE OTRA\r\nCREATE TABLE SOLO_EN_OTRA (a int)")), 0);
    EXPECT_EQ(cn.DefaultDatabase(), QStringLiteral("OTRA"));
    cn.setDefaultDatabase(base.ruta());
    EXPECT_EQ(nativo(cn, QStringLiteral("SELECT * FROM SOLO_EN_OTRA")), 208);
    EXPECT_EQ(nativo(cn, QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")), 0);
    EXPECT_EQ(nativo(cn, QStringLiteral("USE NO_ESTA")), 911);
}

TEST_F(Servidor, AttachDbFilename_abre_ese_archivo_con_el_nombre_de_la_base) {
    nativo(cn, QStringLiteral("Create Database QV_ESTADISTICAS"));
    ado::Connection est;
    est.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =QV_ESTADISTICAS;UId=QV_ESTADISTICAS;Pwd=x;"
                            "AttachDbFilename=") +
             archivo("QV_ESTADISTICAS.sqlite") + QStringLiteral(";"));
    EXPECT_EQ(est.DefaultDatabase(), QStringLiteral("QV_ESTADISTICAS"));
    est.setDefaultDatabase(QStringLiteral("QV_ESTADISTICAS"));
}

TEST_F(Servidor, vista_sobre_un_objeto_inexistente_se_rechaza_con_208_y_no_queda) {
    EXPECT_EQ(nativo(cn, QStringLiteral("CREATE VIEW dbo.V_ANTES AS SELECT a FROM dbo.TODAVIA_NO")), 208);
    EXPECT_EQ(cn.errors().Item(0).Number, ado::DB_E_NOTABLE);
    EXPECT_EQ(nativo(cn, QStringLiteral("CREATE TABLE TODAVIA_NO (a int)")), 0);
    EXPECT_EQ(nativo(cn, QStringLiteral("CREATE VIEW dbo.V_ANTES AS SELECT a FROM dbo.TODAVIA_NO")), 0);
    EXPECT_EQ(nativo(cn, QStringLiteral("SELECT * FROM V_ANTES")), 0);
}

}  // namespace
