// Format: numeric patterns with halves to even and the regional marks, date patterns
// with "mm" as month or minutes, numeric text converted first.
#include <gtest/gtest.h>
#include "tests/common/nombre_de_caso.h"
#include "base/format.h"
#include "base/redondeo.h"
#include "base/regional.h"

using base::Format;
using base::Variant;

namespace {

struct CasoNumero {
    const char* nombre;
    double valor;
    const char* patron;
    const char* esAR;
    const char* enUS;
};
void PrintTo(const CasoNumero& c, std::ostream* os) { *os << c.nombre; }

const CasoNumero kNumeros[] = {
    {"dos_y_medio_baja_a_par", 2.5, "0", "2", "2"},
    {"tres_y_medio_sube_a_par", 3.5, "0", "4", "4"},
    {"negativo_medio_baja_a_par", -2.5, "0", "-2", "-2"},
    {"menos_de_medio", 0.4, "0", "0", "0"},
    {"negativo_que_redondea_a_cero_sin_signo", -0.4, "0", "0", "0"},
    {"media_centesima_baja_a_par", 1234.565, "########0.00", "1234,56", "1234.56"},
    {"media_centesima_sube_a_par", 1234.575, "########0.00", "1234,58", "1234.58"},
    {"centesima_juzgada_en_15_digitos", 2.675, "0.00", "2,68", "2.68"},
    {"octavo_baja_a_par", 0.125, "0.00", "0,12", "0.12"},
    {"ceros_a_la_izquierda", 7, "0000", "0007", "0007"},
    {"mas_digitos_que_ceros", 12345, "0000", "12345", "12345"},
    {"dos_digitos", 5, "00", "05", "05"},
    {"sin_cero_entero", 0.5, "#.00", ",50", ".50"},
    {"miles_y_decimales", 1234567.891, "###,###,###,###0.00", "1.234.567,89", "1,234,567.89"},
    {"redondeo_que_suma_un_millar", 999.995, "###,###,###,###0.00", "1.000,00", "1,000.00"},
    {"entero_chico_con_patron_de_miles", 12, "###,###,###,###0.00", "12,00", "12.00"},
    {"negativo_con_miles", -1234.5, "###,###,###,###0.00", "-1.234,50", "-1,234.50"},
    {"punto_final_sin_decimales", 1234.5, "############0.", "1234,", "1234."},
    {"decimal_opcional", 1.5, "0.0#", "1,5", "1.5"},
    {"veinte_ceros", 42, "00000000000000000000", "00000000000000000042", "00000000000000000042"},
    // runs of zeros: the sign in front of the zero fill, halves to even, and beyond
    // 15 digits the value's 15 significant digits
    {"negativo_con_ceros", -42, "00000", "-00042", "-00042"},
    {"cero_negativo_sin_signo", -0.0, "000", "000", "000"},
    {"medio_con_ceros_baja_a_par", 2.5, "0000", "0002", "0002"},
    {"medio_negativo_con_ceros_sube_a_par", -3.5, "0000", "-0004", "-0004"},
    {"quince_cifras_exactas", 999999999999999, "0000", "999999999999999", "999999999999999"},
    {"mas_de_quince_cifras_redondea_a_quince", 1234567890123456789.0, "00000", "1234567890123460000",
     "1234567890123460000"},
};

class FormatNumeros : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(FormatNumeros, redondea_a_par_con_las_marcas_regionales) {
    const CasoNumero& c = GetParam();
    base::Regional::establecer(base::Regional::desdeLocale(QStringLiteral("es_AR")));
    EXPECT_EQ(Format(c.valor, QString::fromLatin1(c.patron)), QString::fromLatin1(c.esAR)) << c.patron;
    base::Regional::establecer(base::Regional::desdeLocale(QStringLiteral("en_US")));
    EXPECT_EQ(Format(c.valor, QString::fromLatin1(c.patron)), QString::fromLatin1(c.enUS)) << c.patron;
}

INSTANTIATE_TEST_SUITE_P(Tabla, FormatNumeros, ::testing::ValuesIn(kNumeros), prueba::PorNombre());

TEST(Format, texto_numerico_se_convierte_y_el_otro_vuelve_igual) {
    // es_AR regional settings (set for every test).
    const std::pair<Variant, const char*> casos[] = {
        {Variant("1"), "0001"},
        {Variant(" 12 "), "0012"},
        {Variant("0001"), "0001"},
        {Variant("2,5"), "0002"},    // 2,5 rounds to the even 2
        {Variant("1.234"), "1234"},  // "." is the thousands mark
        {Variant("A1"), "A1"},
        {Variant(""), ""},
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant::Integer(3), "0003"},
        {Variant::Currency(15000), "0002"},  // 1,5 -> 2
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(Format(valor, QStringLiteral("0000")), QString::fromLatin1(esperado))
            << valor.rawString().toStdString();
}

TEST(Format, patrones_de_fecha) {
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    const std::pair<const char*, const char*> casos[] = {
        {"YYYYMMDD", "20240305"},
        {"DDMMYYYYHHMMSS", "05032024140709"},
        {"dd/mm/yy hh:mm", "05/03/24 14:07"},
        {"dd/mm/yy", "05/03/24"},
        {"hh:mm", "14:07"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"MM-DD-YYYY", "03-05-2024"},
        {"HH:MM:SS", "14:07:09"},
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"d/m/yyyy", "5/3/2024"},
    };
    for (const auto& [patron, esperado] : casos)
        EXPECT_EQ(Format(t, QString::fromLatin1(patron)), QString::fromLatin1(esperado)) << patron;
}

TEST(Format, fecha_desde_texto_y_separador_regional) {
    EXPECT_EQ(Format(Variant("05/03/2024"), QStringLiteral("YYYYMMDD")), QStringLiteral("20240305"));
    EXPECT_EQ(Format(Variant("2024-03-05 10:20:30"), QStringLiteral("DDMMYYYYHHMMSS")),
              QStringLiteral("05032024102030"));
    EXPECT_EQ(Format(Variant("sin fecha"), QStringLiteral("YYYYMMDD")), QStringLiteral("sin fecha"));
    base::Regional r = base::Regional::desdeLocale(QStringLiteral("es_AR"));
    r.separadorFecha = QLatin1Char('-');
    base::Regional::establecer(r);
    EXPECT_EQ(Format(QDate(2024, 3, 5), QStringLiteral("dd/mm/yyyy")), QStringLiteral("05-03-2024"));
}

TEST(RedondeoPar, mitades_al_par_y_el_resto_al_mas_cercano) {
    const std::tuple<double, int, double> casos[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {2.51, 0, 3},
        {1.005, 2, 1.0},
        {1.015, 2, 1.02},
        {1234.565, 2, 1234.56},
        {0.5, 0, 0},
        {1.23456789, 4, 1.2346},
    };
    for (const auto& [v, d, esperado] : casos) EXPECT_DOUBLE_EQ(base::RedondeoPar(v, d), esperado) << v;
}

}  // namespace
