// The classification of a voucher on a real company database: the type table with
// its "99" rules (CUIT check, CUIT/CUIL document types), the receipt-book lookup for
// the suite's own types, and the seller number as both files write it.
#include <gtest/gtest.h>
#include <ostream>
#include "ado/registro_sentencias.h"
#include "base/error.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "purchases/clasificacion.h"
#include "purchases/cuit.h"
#include "tests/common/base_prueba.h"
#include "tests/purchases/fila_prueba.h"
#include "ui/operador_guionado.h"

namespace {

using compras::Col;

// Opens the program-wide DBMain on a fresh database built from compras.sql, so every test here
// starts from that script's data.
class ConBase : public ::testing::Test {
  protected:
    // `base` is built in the initializer list, so its script has run before the connection opens
    // in the body.
    ConBase() : base({"compras.sql"}) {
        DBMain().OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(DBMain().gOpenFlag);
    }
    prueba::BaseDePrueba base;
};

// The first five fields are inputs to the row. The rest are expected results: the document type,
// that type in the 3-character field, the seller code, and the 20-character seller number.
struct CasoTipo {
    const char* nombre;
    const char* tc;
    const char* letra;
    const char* cuit;
    const char* condiva;
    const char* sucursal;
    const char* tipoDocumento;  // as the type table or the receipt book gives it
    const char* campoTipo;      // the 3-character field
    const char* codigoVendedor;
    const char* vendedorEscrito;
};
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nombre; }

class TablaDeTipos : public ConBase, public ::testing::WithParamInterface<CasoTipo> {};

// The row fills only the five columns it lists; the other columns keep whatever prueba::fila gives
// them.
TEST_P(TablaDeTipos, clasifica_el_comprobante) {
    const CasoTipo& c = GetParam();
    const compras::FilaCompra f = prueba::fila({
        {Col::TC, base::Variant(QString::fromUtf8(c.tc))},
        {Col::Letra, base::Variant(QString::fromUtf8(c.letra))},
        {Col::cabcuit, base::Variant(QString::fromUtf8(c.cuit))},
        {Col::CABCONDIVA, base::Variant(QString::fromUtf8(c.condiva))},
        {Col::Sucursal, base::Variant(QString::fromUtf8(c.sucursal))},
    });
    // Clasificar reads the type table or the receipt book in the open database, so results depend
    // on compras.sql.
    const compras::Clasificacion r = compras::Clasificar(f);
    EXPECT_EQ(r.tipoDocumento, QString::fromUtf8(c.tipoDocumento));
    // AnchoFijo pads to 3 characters: "60" becomes "060", "0R" becomes "0R " and "" becomes "   ",
    // as the cases show.
    EXPECT_EQ(ZkGeneral().AnchoFijo(r.tipoDocumento, 3), QString::fromUtf8(c.campoTipo));
    EXPECT_EQ(r.codigoVendedor, QString::fromUtf8(c.codigoVendedor));
    // The written number is the CUIT's digits zero-padded on the left to 20. For example,
    // "30-50000109-3" gives "00000000030500001093", and "30/50000109 3" gives the same.
    EXPECT_EQ(r.vendedorEscrito, QString::fromUtf8(c.vendedorEscrito));
}

// kCuitValido passes ValidaCuit's check digit and kCuitInvalido fails it, per the cases below.
// kCeros is the written number in the cases that blank it.
const char* kCuitValido = "30-50000109-3";
const char* kCuitInvalido = "20-12345678-0";
const char* kCeros = "00000000000000000000";

// The type text is trimmed and upper-cased (" fcc " acts as "FCC"). Letter A keeps seller "80"
// even with a bad check digit. Some B and C cases give "99", either with the digits kept or with
// zeros. A VAT condition without a row ("77") gives "99" and zeros. LIQ takes its type from the
// receipt book of the branch, found with "0007" and "7" alike. An unknown type, an empty book
// code, or a quote as the letter all give an empty type.
INSTANTIATE_TEST_SUITE_P(
    Clasificacion, TablaDeTipos,
    ::testing::Values(
        CasoTipo{"factura_a", "FCC", "A", kCuitValido, "80", "0003", "01", "001", "80", "00000000030500001093"},
        CasoTipo{"minusculas_y_blancos", " fcc ", "a ", kCuitValido, "80", "0003", "01", "001", "80",
                 "00000000030500001093"},
        CasoTipo{"nota_de_debito_a", "NDC", "A", kCuitInvalido, "96", "0003", "02", "002", "80",
                 "00000000020123456780"},
        CasoTipo{"nota_de_credito_a", "NCC", "A", kCuitValido, "80", "0003", "03", "003", "80", "00000000030500001093"},
        CasoTipo{"factura_b_cuit_valido", "FCC", "B", kCuitValido, "96", "0003", "06", "006", "80",
                 "00000000030500001093"},
        CasoTipo{"factura_b_cuit_invalido_ceros", "FCC", "B", kCuitInvalido, "80", "0003", "06", "006", "99", kCeros},
        CasoTipo{"factura_b_sin_numero", "FCC", "B", "", "80", "0003", "06", "006", "99", kCeros},
        CasoTipo{"factura_c_como_la_b", "FCC", "C", kCuitValido, "80", "0003", "06", "006", "80",
                 "00000000030500001093"},
        CasoTipo{"factura_c_cuit_invalido_conserva_numero", "FCC", "C", kCuitInvalido, "80", "0003", "06", "006", "99",
                 "00000000020123456780"},
        CasoTipo{"nota_de_debito_b_con_dni", "NDC", "B", kCuitValido, "96", "0003", "07", "007", "99", kCeros},
        CasoTipo{"nota_de_debito_b_con_cuit", "NDC", "B", kCuitInvalido, "80", "0003", "07", "007", "80",
                 "00000000020123456780"},
        CasoTipo{"nota_de_credito_b_con_cuil", "NCC", "B", kCuitValido, "86", "0003", "08", "008", "80",
                 "00000000030500001093"},
        CasoTipo{"nota_de_credito_b_tipo_sin_fila", "NCC", "B", kCuitValido, "77", "0003", "08", "008", "99", kCeros},
        CasoTipo{"factura_e", "FCC", "E", kCuitValido, "96", "0003", "19", "019", "80", "00000000030500001093"},
        CasoTipo{"tique_factura_a", "TKFC", "A", kCuitValido, "96", "0003", "81", "081", "80", "00000000030500001093"},
        CasoTipo{"tique_factura_b_con_dni", "TKFC", "B", kCuitValido, "96", "0003", "82", "082", "99", kCeros},
        CasoTipo{"tique_c_conserva_el_numero", "TK", "C", "20-12345678-6", "96", "0003", "83", "083", "99",
                 "00000000020123456786"},
        CasoTipo{"tique_b_ceros", "TK", "B", "20-12345678-6", "80", "0003", "83", "083", "99", kCeros},
        CasoTipo{"comprobante_cbct_a", "CBCT", "A", kCuitValido, "80", "0003", "0R", "0R ", "80",
                 "00000000030500001093"},
        CasoTipo{"comprobante_cbct_x_con_dni", "CBCT", "X", "30/50000109 3", "96", "0003", "09", "009", "99",
                 "00000000030500001093"},
        CasoTipo{"tipo_del_talonario", "LIQ", "A", kCuitValido, "96", "0007", "60", "060", "80",
                 "00000000030500001093"},
        CasoTipo{"talonario_de_la_letra_b", "LIQ", "B", kCuitValido, "96", "7", "61", "061", "80",
                 "00000000030500001093"},
        CasoTipo{"talonario_con_codigo_vacio", "LIQ", "A", kCuitValido, "80", "0008", "", "   ", "80",
                 "00000000030500001093"},
        CasoTipo{"tipo_sin_talonario", "XYZ", "A", kCuitValido, "80", "0007", "", "   ", "80", "00000000030500001093"},
        CasoTipo{"letra_que_no_nombra_columna", "LIQ", "'", kCuitValido, "80", "0007", "", "   ", "80",
                 "00000000030500001093"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Both values are quoted with doubled single quotes and the branch is used as given. "O'X" has no
// book, so it gives an empty code.
TEST_F(ConBase, talonario_se_busca_con_la_condicion_armada_y_sus_valores_citados) {
    ado::RegistroSentencias::Iniciar();
    EXPECT_EQ(compras::CodigoDeTalonario(QStringLiteral("LIQ"), QStringLiteral("A"), QStringLiteral("7")),
              QStringLiteral("60"));
    EXPECT_EQ(compras::CodigoDeTalonario(QStringLiteral("O'X"), QStringLiteral("A"), QStringLiteral("7")), QString());
    const QStringList s = ado::RegistroSentencias::Sentencias();
    ado::RegistroSentencias::Detener();
    ASSERT_EQ(s.size(), 2);
    // The statements are compared character for character, double blanks included, in the order
    // they were sent.
    EXPECT_EQ(s[0],
              QStringLiteral("SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='LIQ'  AND  "
                             "CODIGO='LIQ' AND LETRAS LIKE '%A%' AND (CpteDGIA <>'' OR NOT CPTEDGIA IS NULL) AND "
                             "(A_SUC_DEFAULT='7') "));
    EXPECT_EQ(s[1],
              QStringLiteral("SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='O''X'  AND  "
                             "CODIGO='O''X' AND LETRAS LIKE '%A%' AND (CpteDGIA <>'' OR NOT CPTEDGIA IS NULL) AND "
                             "(A_SUC_DEFAULT='7') "));
}

// A letter followed by a line break names no column: no lookup runs. A lookup that
// fails (the receipt books are missing) is a failure of the classification, not a
// voucher without a code.
TEST_F(ConBase, talonario_con_letra_no_valida_no_se_busca_y_busqueda_fallida_es_una_falla) {
    // A letter with a line break makes the lookup return empty before any statement is sent.
    ado::RegistroSentencias::Iniciar();
    EXPECT_EQ(compras::CodigoDeTalonario(QStringLiteral("LIQ"), QStringLiteral("A\n"), QStringLiteral("7")), QString());
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().isEmpty());
    ado::RegistroSentencias::Detener();

    // Renaming the table makes the lookup's query fail.
    base.Ejecutar(QStringLiteral("ALTER TABLE V_TA_CPTE RENAME TO V_TA_CPTE_ANTERIOR;"));
    auto& guion = static_cast<ui::OperadorGuionado&>(ui::operador());
    // With vbAbort as the scripted answer, the error dialog aborts, and the failure surfaces as a
    // thrown base::Error instead of an empty code.
    guion.respuestaPorDefecto = ui::vbAbort;
    try {
        compras::CodigoDeTalonario(QStringLiteral("LIQ"), QStringLiteral("A"), QStringLiteral("7"));
        ADD_FAILURE() << "expected the lookup's failure";
    } catch (const base::Error& e) {
        EXPECT_TRUE(e.Description.contains(QStringLiteral("V_TA_CPTE"))) << e.Description.toStdString();
    }
}

// Without cabcuit the value is null, and Clasificar throws UsoNoValidoDeNull instead of treating
// it as an empty number.
TEST_F(ConBase, cuit_nulo_es_una_falla_de_la_clasificacion) {
    const compras::FilaCompra f = prueba::fila({
        {Col::TC, base::Variant(QStringLiteral("FCC"))},
        {Col::Letra, base::Variant(QStringLiteral("A"))},
    });
    try {
        compras::Clasificar(f);
        FAIL() << "a null cabcuit must fail";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, base::err::UsoNoValidoDeNull);
    }
}

struct CasoCuit {
    const char* nombre;
    const char* numero;
    const char* tipo;
    bool valido;
};
void PrintTo(const CasoCuit& c, std::ostream* os) { *os << c.nombre; }

// Built on ConBase because validity depends on the document type, and the cases show a type
// without a row accepting anything.
class ValidaCuitCasos : public ConBase, public ::testing::WithParamInterface<CasoCuit> {};

TEST_P(ValidaCuitCasos, controla_el_digito_solo_para_cuit_y_cuil) {
    const CasoCuit& c = GetParam();
    EXPECT_EQ(ValidaCuit(QString::fromUtf8(c.numero), QString::fromUtf8(c.tipo)), c.valido);
}

// Dots, slashes and blanks are ignored. Ten or fourteen characters always fail, while eleven zeros
// pass. Types "80" and "86" check the digit; "96", "55" and "1" accept the number as given.
INSTANTIATE_TEST_SUITE_P(Cuit, ValidaCuitCasos,
                         ::testing::Values(CasoCuit{"con_guiones_valido", "20-12345678-6", "80", true},
                                           CasoCuit{"otro_digito_verificador", "20-12345678-7", "80", false},
                                           CasoCuit{"con_puntos_barras_y_blancos", "20.123 456/78-6", "1", true},
                                           CasoCuit{"diez_caracteres_nunca", "2012345678", "80", false},
                                           CasoCuit{"once_ceros_suman_cero", "00000000000", "80", true},
                                           CasoCuit{"catorce_caracteres_nunca", "20123456786000", "80", false},
                                           CasoCuit{"cuil_en_minusculas_con_blancos", "20-12345678-7", "86", false},
                                           CasoCuit{"dni_acepta_todo", "cualquier cosa", "96", true},
                                           CasoCuit{"tipo_sin_fila_acepta_todo", "1", "55", true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
