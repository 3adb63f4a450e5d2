// The suite's statements on a real PostgreSQL server through the ODBC provider:
// failures arrive with the numbers the suite's code acts on, a failed statement leaves
// the transaction going, updatable recordsets write and read back their rows, and the
// schema lists see the company's tables. What the dialect's constructs give, on this
// server and on SQLite, is the table of tests/dialecto/dialecto_test.cpp.
#include <gtest/gtest.h>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/variant.h"
#include "data/aux_err.h"
#include "data/db_dll.h"
#include "data/global.h"
#include "tests/common/primer_valor.h"
#include "tests/servidor/servidor_pg.h"
#include "ui/operador_guionado.h"

namespace {

class PostgreSQL : public ::testing::Test {
  protected:
    void SetUp() override { REQUIERE_SERVIDOR_PG(); }
};

TEST_F(PostgreSQL, las_columnas_llevan_el_nombre_como_lo_escribio_la_sentencia) {
    prueba::BasePg base({}, true);
    ado::Connection cn;
    cn.Open(base.cadena());
    ado::Recordset rs =
        cn.Execute(QStringLiteral("SELECT IdFamilia, Descripcion AS [Mi Descripcion] FROM V_TA_FAMILIAS"));
    EXPECT_EQ(rs.Fields(0).Name().toStdString(), "IdFamilia");
    EXPECT_EQ(rs.Fields(1).Name().toStdString(), "Mi Descripcion");
    EXPECT_EQ(rs.Fields(0).Type(), ado::adVarChar);
}

TEST_F(PostgreSQL, una_falla_llega_con_cada_registro_y_los_numeros_de_la_suite) {
    prueba::BasePg base({}, true);
    ado::Connection cn;
    cn.Open(base.cadena());
    try {
        cn.Execute(QStringLiteral("SELECT * FROM NO_EXISTE"));
        FAIL() << "la consulta no falló";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, ado::DB_E_NOTABLE);
    }
    ASSERT_GE(cn.errors().Count(), 1);
    EXPECT_EQ(cn.errors().Item(0).SQLState.toStdString(), "42P01");
    EXPECT_EQ(cn.errors().Item(0).NativeError, 208);
    EXPECT_TRUE(cn.errors().Item(0).Description.contains(QStringLiteral("no_existe")))
        << cn.errors().Item(0).Description.toStdString();
    // A key that differs only in case and trailing blanks is the same key.
    try {
        cn.Execute(QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('ANA ', 0)"));
        FAIL() << "la clave repetida no falló";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, ado::DB_E_INTEGRITYVIOLATION);
    }
    EXPECT_EQ(cn.errors().Item(0).NativeError, 2627);
}

// Inside a transaction a failed statement is undone alone, as on the suite's server:
// the rows before and after it stay when the transaction is committed.
TEST_F(PostgreSQL, una_sentencia_fallida_no_anula_la_transaccion) {
    prueba::BasePg base({}, true);
    ado::Connection cn;
    cn.Open(base.cadena());
    cn.BeginTrans();
    cn.Execute(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('7', 'ANTES')"));
    EXPECT_THROW(
        cn.Execute(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('1', 'REPETIDA')")),
        base::Error);
    cn.Execute(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('8', 'DESPUES')"));
    cn.CommitTrans();
    EXPECT_EQ(prueba::PrimerValor(cn, QStringLiteral("SELECT COUNT(*) FROM V_TA_FAMILIAS WHERE IdFamilia IN ('7','8')"))
                  .toStdString(),
              "2");
    EXPECT_EQ(prueba::PrimerValor(cn, QStringLiteral("SELECT Descripcion FROM V_TA_FAMILIAS WHERE IdFamilia = '1'"))
                  .toStdString(),
              "ALIMENTOS");
}

// The suite's updatable recordsets: a new row gets the identifier the server gave it,
// a changed row is written by its key and read back as stored.
TEST_F(PostgreSQL, recordset_actualizable_agrega_y_modifica_filas) {
    prueba::BasePg base({}, true);
    ado::Connection cn;
    cn.Open(base.cadena());
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM AUX_ERR"), cn, ado::adOpenDynamic, ado::adLockOptimistic);
    rs.AddNew();
    rs.Fields(QStringLiteral("Proceso")).setValue(base::Variant(QStringLiteral("Prueba")));
    rs.Fields(QStringLiteral("Fecha")).setValue(base::Variant(QDateTime(QDate(2015, 3, 31), QTime(10, 30))));
    rs.Fields(QStringLiteral("Error")).setValue(base::Variant(3021));
    rs.Fields(QStringLiteral("Descripcion")).setValue(base::Variant(QStringLiteral("d'Alembert ñandú")));
    rs.Update();
    EXPECT_FALSE(rs.Fields(QStringLiteral("id")).Value().isNull());
    rs.Close();

    rs.Open(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE Clave = 'cuit'"), cn, ado::adOpenDynamic,
            ado::adLockOptimistic);
    ASSERT_FALSE(rs.EOF_());
    rs.Fields(QStringLiteral("Valor")).setValue(base::Variant(QStringLiteral("30-99999999-7")));
    rs.Update();
    rs.Close();
    EXPECT_EQ(
        prueba::PrimerValor(cn, QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave='CUIT'")).toStdString(),
        "30-99999999-7");
    EXPECT_EQ(
        prueba::PrimerValor(cn, QStringLiteral("SELECT Descripcion FROM AUX_ERR WHERE Error = 3021")).toStdString(),
        "d'Alembert ñandú");
    EXPECT_EQ(prueba::PrimerValor(cn, QStringLiteral("SELECT Fecha FROM AUX_ERR WHERE Error = 3021")).toStdString(),
              "2015-03-31 10:30:00");
}

TEST_F(PostgreSQL, las_listas_del_esquema_ven_las_tablas_y_columnas_de_la_empresa) {
    prueba::BasePg base({}, true);
    DB_Dll& db = DBMain();
    db.gServidor = QStringLiteral("odbc:") + prueba::OrigenPg();
    db.gDBName = base.nombre();
    db.gUsuario = QStringLiteral("ana");
    db.gUserPassWord = prueba::ClavePg();
    db.OpenServerADODB(false, 3, QString(), true, true);
    ASSERT_TRUE(db.gOpenFlag);
    EXPECT_TRUE(db.gEsAdmin);  // ana is Administrador 1 in ta_usuarios
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral("stk_ma_articulos")));
    EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("NO_EXISTE")));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("V_MV_CPTE"), QStringLiteral("Fecha")));
    db.AddField(QStringLiteral("V_MV_CPTE"), QStringLiteral("Vendedor"), QStringLiteral("varchar(10)"), true,
                base::Variant(QStringLiteral("'nadie'")));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("V_MV_CPTE"), QStringLiteral("VENDEDOR")));
    EXPECT_EQ(db.DatosTabla(QStringLiteral("ta_usuarios"), QStringLiteral(" ANA"), QStringLiteral("Administrador"),
                            QStringLiteral("nombre"), base::Variant(8), QString(), true)
                  .toString()
                  .toStdString(),
              "1");
}

}  // namespace
