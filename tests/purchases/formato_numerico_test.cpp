// The number formats and the rate-code table of the purchases files, under the two
// regional settings the files must not depend on.
#include <gtest/gtest.h>
#include <ostream>
#include <array>
#include <limits>
#include <random>
#include "base/regional.h"
#include "data/ajustes.h"
#include "purchases/cod_alicuota.h"
#include "purchases/formato_numerico.h"
#include "purchases/importes.h"
#include "ui/operador_guionado.h"

namespace {

// Installs the regional settings built from a locale name such as "es_AR" or "en_US". The setting
// is program-wide state, so every test whose result depends on the decimal or thousands mark sets
// it first instead of relying on the order in which tests run.
void regional(const char* nombre) {
    base::Regional::establecer(base::Regional::desdeLocale(QString::fromLatin1(nombre)));
}

// Gives each instantiated case its own name as the gtest parameter name. Those names must be
// unique and contain only letters, digits and underscores, which every case name below does.
std::string nombreDeCaso(const char* nombre) { return nombre; }

// One FmtNroAS400 case: the input text, the integer and decimal widths passed to the call, the
// regional setting the text is read under, and the exact text expected.
struct CasoAS400 {
    const char* nombre;
    const char* regional;
    const char* valor;
    int16_t enteros;
    int16_t decimales;
    const char* esperado;
};
// Makes gtest print only the case name when a case fails, instead of the raw bytes of the struct.
void PrintTo(const CasoAS400& c, std::ostream* os) { *os << c.nombre; }

class FmtNroAS400Casos : public ::testing::TestWithParam<CasoAS400> {};

// Digits only, with the decimals implied by position. For example, "1234,5" under es_AR with 13
// integer and 2 decimal digits pads the decimals to "50" and the integer part to "0000000001234",
// giving "000000000123450". Extra decimals are cut, not rounded. A longer integer part is kept
// whole, so "12345678901234" widens the field. A minus sign goes before the zeros, width 0 adds no
// padding, and non-numeric text counts as zero.
TEST_P(FmtNroAS400Casos, escribe_solo_digitos_con_decimales_implicitos) {
    const CasoAS400& c = GetParam();
    regional(c.regional);
    EXPECT_EQ(FmtNroAS400(QString::fromUtf8(c.valor), c.enteros, c.decimales), QString::fromUtf8(c.esperado));
}

// The last two cases show the text is read only with the current marks. A comma under en_US, or a
// point under es_AR, is not taken as a decimal mark, so "1234,5" is read as 1234 and written
// "000000000123400".
INSTANTIATE_TEST_SUITE_P(
    Formatos, FmtNroAS400Casos,
    ::testing::Values(CasoAS400{"importe_con_coma_es_AR", "es_AR", "1234,5", 13, 2, "000000000123450"},
                      CasoAS400{"importe_con_punto_en_US", "en_US", "1234.5", 13, 2, "000000000123450"},
                      CasoAS400{"tipo_de_cambio", "es_AR", "1", 4, 6, "0001000000"},
                      CasoAS400{"cero_de_quince", "es_AR", "0", 15, 0, "000000000000000"},
                      CasoAS400{"cero_de_once", "en_US", "0", 11, 0, "00000000000"},
                      CasoAS400{"decimales_de_mas_se_cortan_es_AR", "es_AR", "12,345", 13, 2, "000000000001234"},
                      CasoAS400{"decimales_de_mas_se_cortan_en_US", "en_US", "12.345", 13, 2, "000000000001234"},
                      CasoAS400{"un_decimal_se_completa", "es_AR", "0,5", 13, 2, "000000000000050"},
                      CasoAS400{"entero_con_dos_decimales", "es_AR", "7", 13, 2, "000000000000700"},
                      CasoAS400{"entero_sin_decimales", "es_AR", "7", 13, 0, "0000000000007"},
                      CasoAS400{"catorce_digitos_no_se_cortan", "es_AR", "12345678901234", 13, 2, "1234567890123400"},
                      CasoAS400{"negativo_lleva_el_signo_delante", "es_AR", "-5,5", 13, 2, "-000000000000550"},
                      CasoAS400{"negativo_en_US", "en_US", "-5.5", 13, 2, "-000000000000550"},
                      CasoAS400{"ancho_cero_sin_ceros_a_la_izquierda", "es_AR", "42", 0, 0, "42"},
                      CasoAS400{"texto_no_numerico_es_cero", "es_AR", "abc", 13, 2, "000000000000000"},
                      CasoAS400{"coma_bajo_en_US_no_es_decimal", "en_US", "1234,5", 13, 2, "000000000123400"},
                      CasoAS400{"punto_bajo_es_AR_no_es_decimal", "es_AR", "1234.5", 13, 2, "000000000123400"}),
    [](const auto& i) { return nombreDeCaso(i.param.nombre); });

// One FmtMoneda case. decimales is the digits argument, whose negative values choose the special
// behaviours traced in the test below. configurados is stored in CantidadDecimales before the
// call.
struct CasoMoneda {
    const char* nombre;
    const char* regional;
    const char* valor;
    int decimales;
    bool miles;
    const char* configurados;  // "CantidadDecimales"
    const char* esperado;
};
void PrintTo(const CasoMoneda& c, std::ostream* os) { *os << c.nombre; }

class FmtMonedaCasos : public ::testing::TestWithParam<CasoMoneda> {};

// From the cases: 2 rounds half to even and uses the regional decimal mark, adding the thousands
// mark only when miles is true. -2 rounds to no decimals and writes no mark ("1234,567" gives
// "1235"). -3 returns the text unchanged. 0 takes the regional currency digits, which are two
// here. -1 takes CantidadDecimales ("3" gives "1234,568") and falls back to the regional digits
// when that setting is empty. "2,125" gives "2,12" and "2,135" gives "2,14", because an exact half
// goes to the even digit.
TEST_P(FmtMonedaCasos, redondea_a_la_par_con_las_marcas_regionales) {
    const CasoMoneda& c = GetParam();
    regional(c.regional);
    // The global setting is written for every case, even when it is empty, so a value from an
    // earlier case cannot leak into the -1 cases.
    gAjustes().CantidadDecimales = QString::fromUtf8(c.configurados);
    EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.valor), base::Variant(c.decimales), c.miles),
              QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Formatos, FmtMonedaCasos,
    ::testing::Values(CasoMoneda{"dos_decimales_sin_miles", "es_AR", "1234,567", 2, false, "", "1234,57"},
                      CasoMoneda{"dos_decimales_con_miles", "es_AR", "1234,567", 2, true, "", "1.234,57"},
                      CasoMoneda{"dos_decimales_con_miles_en_US", "en_US", "1234.567", 2, true, "", "1,234.57"},
                      CasoMoneda{"menos_dos_sin_decimales_ni_marca", "es_AR", "1234,567", -2, false, "", "1235"},
                      CasoMoneda{"menos_tres_devuelve_el_valor", "es_AR", "1234,567", -3, false, "", "1234,567"},
                      CasoMoneda{"cero_usa_los_digitos_regionales", "es_AR", "1234,567", 0, false, "", "1234,57"},
                      CasoMoneda{"menos_uno_usa_los_configurados", "es_AR", "1234,56789", -1, false, "3", "1234,568"},
                      CasoMoneda{"menos_uno_sin_configurar_usa_los_regionales", "en_US", "333.3333", -1, false, "",
                                 "333.33"},
                      CasoMoneda{"mitad_a_la_par_hacia_abajo", "es_AR", "2,125", 2, false, "", "2,12"},
                      CasoMoneda{"mitad_a_la_par_hacia_arriba", "es_AR", "2,135", 2, false, "", "2,14"},
                      CasoMoneda{"texto_no_numerico_es_cero", "es_AR", "abc", 2, false, "", "0,00"}),
    [](const auto& i) { return nombreDeCaso(i.param.nombre); });

// The amount fields of the purchases files over the whole currency range: random
// amounts against a reference built from their integer part and four decimal digits
// (13 integer digits at least, two decimals cut, or rounded half to even for the
// total), with both regional marks, and the range's edges.
TEST(CamposDeImporte, propiedad_exactos_en_todo_el_rango_de_la_moneda) {
    // A fixed seed makes the 5000 draws the same on every run, so the amount shown by SCOPED_TRACE
    // reproduces a failure.
    std::mt19937_64 azar(20260331);
    // The range excludes the minimum because its magnitude cannot be negated in a signed 64-bit
    // integer. That keeps -v defined below.
    std::uniform_int_distribution<qint64> todo(std::numeric_limits<qint64>::min() + 1,
                                               std::numeric_limits<qint64>::max());
    for (const char* region : {"es_AR", "en_US"}) {
        regional(region);
        for (int i = 0; i < 5000; ++i) {
            // The first six values are fixed edges, counted in ten-thousandths. max() has 15
            // integer digits, so it widens the 13-digit field. 100 is one cent. 50 and 150 are
            // exact half cents after an even and an odd cent. The last two have exactly 13 integer
            // digits.
            const qint64 v = i < 6 ? std::array<qint64, 6>{std::numeric_limits<qint64>::max(),
                                                           100,
                                                           50,
                                                           150,
                                                           55555555555555500,
                                                           99999999999999900}[i]
                                   : todo(azar);
            // The fields hold absolute values, so a negative amount must give the same digits as
            // its positive.
            const quint64 magnitud = static_cast<quint64>(v < 0 ? -v : v);
            // Currency counts ten-thousandths. For example, 1234567 splits into integer 123 and
            // fraccion 4567.
            const quint64 entero = magnitud / 10000;
            const unsigned fraccion = static_cast<unsigned>(magnitud % 10000);
            SCOPED_TRACE(std::to_string(v));
            // rightJustified pads to 13 but never truncates, so longer integer parts are expected
            // in full.
            const QString digitos = QString::number(entero).rightJustified(13, QLatin1Char('0'));
            // The plain field cuts the fraction to two digits: 4567 gives "45".
            ASSERT_EQ(compras::CampoImporte(v),
                      digitos + QString::number(fraccion / 100).rightJustified(2, QLatin1Char('0')));
            // Half-to-even reference. For 123.4567, centavos is 12345 and the remainder 67 is
            // above 50, so the result is 12346. A remainder of exactly 50 rounds up only from an
            // odd cent: 150 becomes 2 cents, while 50 stays 0.
            quint64 centavos = entero * 100 + fraccion / 100;
            if (fraccion % 100 > 50 || (fraccion % 100 == 50 && centavos % 2 == 1)) ++centavos;
            ASSERT_EQ(compras::CampoImporteRedondeado(v),
                      QString::number(centavos / 100).rightJustified(13, QLatin1Char('0')) +
                          QString::number(centavos % 100).rightJustified(2, QLatin1Char('0')));
        }
    }
}

// An amount too large for four decimals is a failure shown in the program-wide dialog
// as "FmtMoneda"; abandoned there, the call gives an empty text.
TEST(FmtMonedaFalla, abandonada_devuelve_texto_vacio_tras_el_dialogo) {
    // The cast assumes the program-wide operator is the scripted one, which records each dialog
    // and answers it with respuestaPorDefecto instead of waiting for a user.
    auto& guion = static_cast<ui::OperadorGuionado&>(ui::operador());
    // Answering abort is the path under test; exactly one recorded dialog is expected after the
    // call.
    guion.respuestaPorDefecto = ui::vbAbort;
    EXPECT_EQ(FmtMoneda(QStringLiteral("99999999999999999999"), base::Variant(2), false), QString());
    ASSERT_EQ(guion.mensajes().size(), 1);
    EXPECT_TRUE(guion.mensajes().last().titulo.contains(QStringLiteral("FmtMoneda")))
        << guion.mensajes().last().titulo.toStdString();
}

// SeparadorDecimal follows the setting current at each call, so switching settings within one test
// changes its result.
TEST(SeparadorDecimal, sigue_la_configuracion_regional) {
    regional("es_AR");
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
    regional("en_US");
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral("."));
}

// One CodAlicuota case: the rate text and the four-character code expected for it.
struct CasoAlicuota {
    const char* nombre;
    const char* alicuota;
    const char* codigo;
};
void PrintTo(const CasoAlicuota& c, std::ostream* os) { *os << c.nombre; }

class CodAlicuotaCasos : public ::testing::TestWithParam<CasoAlicuota> {};

TEST_P(CodAlicuotaCasos, da_el_codigo_de_la_tabla_o_0006) {
    EXPECT_EQ(CodAlicuota(QString::fromUtf8(GetParam().alicuota)), QString::fromUtf8(GetParam().codigo));
}

INSTANTIATE_TEST_SUITE_P(Tabla, CodAlicuotaCasos,
                         ::testing::Values(CasoAlicuota{"cinco", "5", "0008"}, CasoAlicuota{"veintiuno", "21", "0005"},
                                           CasoAlicuota{"diez_y_medio_con_coma", "10,5", "0004"},
                                           CasoAlicuota{"diez_y_medio_con_punto", "10.5", "0004"},
                                           CasoAlicuota{"dos_y_medio_con_coma", "2,5", "0009"},
                                           CasoAlicuota{"dos_y_medio_con_punto", "2.5", "0009"},
                                           CasoAlicuota{"cero", "0", "0003"},
                                           CasoAlicuota{"veintisiete_no_esta", "27", "0006"},
                                           CasoAlicuota{"veintiuno_con_decimales_no_es_veintiuno", "21.00", "0006"},
                                           CasoAlicuota{"texto_vacio", "", "0006"},
                                           CasoAlicuota{"blanco_delante_no_se_recorta", " 21", "0006"}),
                         [](const auto& i) { return nombreDeCaso(i.param.nombre); });

}  // namespace
