// The configuration store's conventions: " " for a key without a row, "" for a failure
// or an unconnected object, THEME's "1", the upper-cased [FECHA ...] queries, and
// GrabaCfgQV creating or updating a row.
#include <gtest/gtest.h>
#include "tests/common/nombre_de_caso.h"
#include "tests/common/guion.h"
#include "ado/registro_sentencias.h"
#include "data/ajustes.h"
#include "data/global.h"
#include "session/cfg.h"
#include "tests/common/base_prueba.h"
#include "ui/operador_guionado.h"

namespace {

using prueba::Guion;

// Each test gets its own test database (base) holding three configuration rows: a plain key with a
// value and an auxiliary value, THEME stored as blanks with a NULL auxiliary, and a bracketed date
// key with an empty auxiliary.
class AlmacenConfiguracion : public ::testing::Test {
  protected:
    void SetUp() override {
        // THEME is stored as two blanks so the "theme_en_blanco_es_1" cases can show that a blank
        // THEME reads back as "1".
        base.Ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('CUIT', '30-12345678-9', 'aux');"
            "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('THEME', '  ', NULL);"
            "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('[FECHA DESDE]', '01/01/2015', '');"));
    }
    // Opens the given data-access object's connection on the test database and raises gOpenFlag.
    // Tests that skip this call exercise the unconnected path, where Cfg returns a null string
    // without querying.
    void conectar(DB_Dll& db) {
        db.gCnn.Open(base.cadena());
        db.gOpenFlag = true;
    }
    prueba::BaseDePrueba base;
};

// One read case: the key handed to Cfg and the value and auxiliary it must produce.
struct CasoCfg {
    const char* nombre;
    const char* clave;
    const char* valor;
    const char* aux;
};
// Makes gtest print only the case name rather than the struct's bytes.
void PrintTo(const CasoCfg& c, std::ostream* os) { *os << c.nombre; }

class LecturaCfg : public AlmacenConfiguracion, public ::testing::WithParamInterface<CasoCfg> {};

// The auxiliary starts as "previo" so the check proves Cfg overwrites it. A key without a row
// overwrites it with "" and returns " ".
TEST_P(LecturaCfg, lee_valor_y_auxiliar) {
    conectar(DBMain());
    const auto& c = GetParam();
    QString aux = QStringLiteral("previo");
    // Keys are trimmed and upper-cased before the lookup: " cuit " finds the CUIT row, and "
    // [fecha desde] " finds "[FECHA DESDE]".
    EXPECT_EQ(Cfg(QString::fromUtf8(c.clave), aux), QString::fromUtf8(c.valor));
    EXPECT_EQ(aux, QString::fromUtf8(c.aux));
    // A successful read, or a key without a row, must not reach the operator dialog.
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Claves, LecturaCfg,
                         ::testing::Values(CasoCfg{"cuit", "CUIT", "30-12345678-9", "aux"},
                                           CasoCfg{"clave_con_blancos_y_minusculas", " cuit ", "30-12345678-9", "aux"},
                                           CasoCfg{"clave_sin_fila_da_un_blanco", "NO_EXISTE", " ", ""},
                                           CasoCfg{"theme_en_blanco_es_1", "THEME", "1", ""},
                                           CasoCfg{"theme_en_minusculas", "theme", "1", ""},
                                           CasoCfg{"fecha_entre_corchetes", " [fecha desde] ", "01/01/2015", ""}),
                         prueba::PorNombre());

// The recorder holds the exact SQL sent. For CUIT the query keeps its mixed case ("valoraux",
// "with(nolock)"). For the bracketed date key the whole query is upper-cased, including the key "
// [Fecha Hasta] " → '[FECHA HASTA]'. Both keep the double blank before WHERE.
TEST_F(AlmacenConfiguracion, texto_de_la_consulta_y_mayusculas_de_las_fechas) {
    conectar(DBMain());
    ado::RegistroSentencias::Iniciar();
    Cfg(QStringLiteral("CUIT"));
    Cfg(QStringLiteral(" [Fecha Hasta] "));
    EXPECT_EQ(
        ado::RegistroSentencias::Sentencias(),
        (QStringList{QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'CUIT'"),
                     QStringLiteral(
                         "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA HASTA]'")}));
}

// DBMain is never connected here, so Cfg returns a null QString, leaves the auxiliary as "previo"
// and sends no statement.
TEST_F(AlmacenConfiguracion, sin_conexion_devuelve_vacio_sin_tocar_la_base) {
    QString aux = QStringLiteral("previo");
    ado::RegistroSentencias::Iniciar();
    EXPECT_EQ(Cfg(QStringLiteral("CUIT"), aux), QString());
    EXPECT_EQ(aux, QStringLiteral("previo"));
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().isEmpty());
}

TEST_F(AlmacenConfiguracion, una_clave_con_apostrofe_no_rompe_la_consulta) {
    conectar(DBMain());
    // The apostrophe does not make the query fail: the result is the no-row blank, and no dialog
    // appears.
    EXPECT_EQ(Cfg(QStringLiteral("O'BRIEN")), QStringLiteral(" "));
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(AlmacenConfiguracion, falla_de_lectura_va_al_dialogo_y_devuelve_vacio) {
    conectar(DBMain());
    // Pointing the table-name setting at a missing table makes the read fail. The scripted
    // operator answers vbAbort to the dialog, and Cfg returns an empty string.
    gAjustes().NombreTablaConfig = QStringLiteral("NO_HAY_TABLA");
    Guion().respuestaPorDefecto = ui::vbAbort;
    EXPECT_EQ(Cfg(QStringLiteral("CUIT")), QString());
    const auto m = Guion().mensajes();
    ASSERT_FALSE(m.isEmpty());
    // The dialog title's prefix varies, so only its fixed ending is compared. The streamed title
    // shows up in the failure output.
    EXPECT_TRUE(m.last().titulo.endsWith(QStringLiteral(" - Cfg Aviso al operador!!! ")))
        << m.last().titulo.toStdString();
}

TEST_F(AlmacenConfiguracion, graba_cfg_qv_crea_y_actualiza_conservando_el_auxiliar) {
    // This test writes through DBEstadisticas, not DBMain, and sets the table name explicitly.
    conectar(DBEstadisticas());
    gAjustes().NombreTablaConfig = QStringLiteral("TA_CONFIGURACION");
    // The key is written in lower case and read back as "BASEDEDATOS", so keys are upper-cased on
    // write too. The value "  empresa  " comes back as "empresa".
    GrabaCfgQV(QStringLiteral("basededatos"), base::Variant(QStringLiteral("  empresa  ")), QStringLiteral("x"), false,
               QStringLiteral("SISTEMA"), true);
    QString aux;
    EXPECT_EQ(CfgQV(QStringLiteral("BASEDEDATOS"), aux), QStringLiteral("empresa"));
    EXPECT_EQ(aux, QStringLiteral("x"));
    // The second call changes only the value, the empty auxiliary and the last flag. The value "
    // otra " keeps its blanks, and the earlier auxiliary "x" survives the empty one.
    GrabaCfgQV(QStringLiteral("BASEDEDATOS"), base::Variant(QStringLiteral(" otra ")), QString(), false,
               QStringLiteral("SISTEMA"), false);
    EXPECT_EQ(CfgQV(QStringLiteral("BASEDEDATOS"), aux), QStringLiteral(" otra "));
    EXPECT_EQ(aux, QStringLiteral("x"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM TA_CONFIGURACION WHERE Clave = 'BASEDEDATOS'"),
            DBEstadisticas().gCnn);
    // Exactly one row for the key shows that the second call updated the first row rather than
    // inserting another.
    EXPECT_EQ(rs.Fields(0).Value().toLong(), 1);
}

}  // namespace
