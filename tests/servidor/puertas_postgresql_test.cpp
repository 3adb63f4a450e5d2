// The doors of the PostgreSQL sessions: a recordset opens one statement and never a
// second one; a literal holding a backslash stays one literal even on a database whose
// default reads backslashes as escapes; a password holding ";", "=", "{" and "}" signs
// in through the sign-in dialog.
#include <gtest/gtest.h>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/literal_sql.h"
#include "data/db_dll.h"
#include "data/global.h"
#include "tests/common/guion.h"
#include "tests/common/nombre_de_caso.h"
#include "tests/servidor/servidor_pg.h"
#include "ui/operador_guionado.h"

namespace {

QString primerValor(ado::Connection& cn, const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, cn);
    return rs.EOF_() ? QStringLiteral("<sin filas>") : rs.Fields(0).Value().toString();
}

struct CasoPuerta {
    const char* nombre;
    const char* fuente;
    bool abre;
};

void PrintTo(const CasoPuerta& c, std::ostream* os) { *os << c.nombre << ": " << c.fuente; }

class RecordsetPg : public ::testing::TestWithParam<CasoPuerta> {
  protected:
    void SetUp() override { REQUIERE_SERVIDOR_PG(); }
};

TEST_P(RecordsetPg, abre_una_sentencia_y_rechaza_la_segunda_sin_correrla) {
    const CasoPuerta& c = GetParam();
    prueba::BasePg base({}, true);
    ado::Connection cn;
    cn.Open(base.cadena());
    const QString articulos = primerValor(cn, QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS"));
    ado::Recordset rs;
    if (c.abre) {
        rs.Open(QString::fromUtf8(c.fuente), cn);
    } else {
        EXPECT_THROW(rs.Open(QString::fromUtf8(c.fuente), cn), base::Error);
        ASSERT_EQ(cn.errors().Count(), 1);
        EXPECT_EQ(cn.errors().Item(0).SQLState.toStdString(), "42601");
        EXPECT_EQ(cn.errors().Item(0).NativeError, 102);
    }
    EXPECT_EQ(primerValor(cn, QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")), articulos);
    EXPECT_EQ(primerValor(cn, QStringLiteral("SELECT COUNT(*) FROM V_TA_RUBROS WHERE 1 = 0")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    PostgreSQL, RecordsetPg,
    ::testing::Values(CasoPuerta{"borrado_tras_punto_y_coma", "SELECT * FROM V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS",
                                 false},
                      CasoPuerta{"tabla_borrada", "SELECT TOP 5 * FROM V_TA_FAMILIAS DROP TABLE V_TA_RUBROS", false},
                      CasoPuerta{"punto_y_coma_final", "SELECT * FROM V_TA_FAMILIAS;", true}),
    prueba::PorNombre());

class PuertasPg : public ::testing::Test {
  protected:
    void SetUp() override { REQUIERE_SERVIDOR_PG(); }
};

// A database that reads backslashes as escapes by default: every session of the
// program sets the standard reading, so the doubled apostrophe after a backslash does
// not end the literal and the rest never runs as a statement of its own.
TEST_F(PuertasPg, la_barra_invertida_no_parte_un_literal_con_la_base_en_modo_antiguo) {
    prueba::BasePg base({}, true);
    base.Ejecutar(QStringLiteral("CREATE TABLE canario (n int); INSERT INTO canario VALUES (1), (2);"));
    {
        ado::Connection admin;
        admin.Open(prueba::CadenaPg(QStringLiteral("postgres")));
        admin.EjecutarNativo(QStringLiteral("ALTER DATABASE ") + base.nombre() +
                             QStringLiteral(" SET standard_conforming_strings = off"));
    }
    ado::Connection cn;
    cn.Open(base.cadena());
    EXPECT_EQ(primerValor(cn, QStringLiteral("SELECT current_setting('standard_conforming_strings')")),
              QStringLiteral("on"));
    const QString tipo = QStringLiteral("X\\'; DELETE FROM canario; --");
    cn.Execute(QStringLiteral("UPDATE V_TA_CPTE SET ObservacionesR = ") + LiteralSQL(tipo));
    EXPECT_EQ(primerValor(cn, QStringLiteral("SELECT COUNT(*) FROM canario")), QStringLiteral("2"));
    EXPECT_EQ(primerValor(cn, QStringLiteral("SELECT TOP 1 ObservacionesR FROM V_TA_CPTE WHERE ObservacionesR = ") +
                                  LiteralSQL(tipo)),
              tipo);
    EXPECT_EQ(primerValor(cn, QStringLiteral("SELECT COUNT(*) FROM canario")), QStringLiteral("2"));
}

// The password travels in the ADO connection string between quotes and reaches the
// driver between braces: the login signs in through the sign-in dialog.
TEST_F(PuertasPg, una_clave_con_punto_y_coma_y_llaves_entra_por_el_dialogo) {
    prueba::BasePg base({}, true);
    const QString clave = QStringLiteral("p;}=x{");
    const QString usuario = QStringLiteral("rm_clave_rara");
    ado::Connection admin;
    admin.Open(prueba::CadenaPg(QStringLiteral("postgres")));
    admin.EjecutarNativo(QStringLiteral("DROP ROLE IF EXISTS ") + usuario);
    admin.EjecutarNativo(QStringLiteral("CREATE ROLE ") + usuario + QStringLiteral(" LOGIN PASSWORD ") +
                         LiteralSQL(clave));
    admin.EjecutarNativo(QStringLiteral("GRANT ana TO ") + usuario);
    base.Ejecutar(QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('rm_clave_rara', 1)"));

    ui::DatosAcceso d;
    d.DbName = base.nombre();
    d.Servidor = QStringLiteral("odbc:") + prueba::OrigenPg();
    d.UserId = usuario;
    d.UserPassword = clave;
    prueba::Guion().accesos.enqueue({true, d});
    DB_Dll& db = DBMain();
    db.OpenServerADODB();
    EXPECT_TRUE(db.gOpenFlag) << (prueba::Guion().mensajes().isEmpty()
                                      ? std::string()
                                      : prueba::Guion().mensajes().last().texto.toStdString());
    ASSERT_EQ(db.gCnn.State(), ado::adStateOpen);
    EXPECT_EQ(primerValor(db.gCnn, QStringLiteral("SELECT current_user")), usuario);
    db.gCnn.Close();
    admin.EjecutarNativo(QStringLiteral("DROP ROLE IF EXISTS ") + usuario);
}

}  // namespace
