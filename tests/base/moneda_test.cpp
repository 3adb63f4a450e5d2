// Amounts without binary floating point: decimal text to ten thousandths and back,
// exact over MONEY's whole range, half to even, and the overflow error outside it.
#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <random>
#include <string_view>
#include <vector>
#include "base/error.h"
#include "base/format.h"
#include "base/moneda.h"
#include "base/regional.h"
#include "base/variant.h"
#include "tests/common/nombre_de_caso.h"

namespace {

// The whole range in ten-thousandths. As decimal text, kMaximo is 922337203685477.5807 and kMinimo
// is -922337203685477.5808.
constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();
constexpr qint64 kMinimo = std::numeric_limits<qint64>::min();

struct CasoLectura {
    const char* nombre;
    const char* texto;
    qint64 esperado;
};
void PrintTo(const CasoLectura& c, std::ostream* os) { *os << c.nombre << " " << c.texto; }

class LecturaExacta : public ::testing::TestWithParam<CasoLectura> {};

// r starts at -1, so a read that returns true without writing r cannot pass a case whose expected
// value is 0.
TEST_P(LecturaExacta, de_texto_decimal_a_diezmilesimos) {
    qint64 r = -1;
    ASSERT_TRUE(base::MonedaDeDecimal(GetParam().texto, r));
    EXPECT_EQ(r, GetParam().esperado);
}

// A fifth decimal rounds half to even: 0.00005 is 0.5 ten-thousandths and becomes 0, 0.00015 (1.5)
// becomes 2, and 0.00025 (2.5) stays 2.
INSTANTIATE_TEST_SUITE_P(
    Moneda, LecturaExacta,
    ::testing::Values(CasoLectura{"un_centavo", "0.01", 100}, CasoLectura{"medio_centavo", "0.005", 50},
                      CasoLectura{"media_diezmilesima_a_la_par_baja", "0.00005", 0},
                      CasoLectura{"una_y_media_sube", "0.00015", 2}, CasoLectura{"dos_y_media_queda", "0.00025", 2},
                      CasoLectura{"nueve_e_once", "9e11", 9000000000000000},
                      CasoLectura{"trece_digitos_y_centavos", "5555555555555.55", 55555555555555500},
                      CasoLectura{"iva_de_trece_digitos", "1111111111111.13", 11111111111111300},
                      CasoLectura{"mayor_de_dos_decimales", "9999999999999.99", 99999999999999900},
                      CasoLectura{"borde_superior", "922337203685477.5807", kMaximo},
                      CasoLectura{"borde_inferior", "-922337203685477.5808", kMinimo},
                      CasoLectura{"ceros_a_la_izquierda", "000010.0500", 100500},
                      CasoLectura{"exponente_negativo", "12345e-2", 1234500}),
    prueba::PorNombre());

// Out-of-range input throws error 6; input that is not a number returns false without throwing.
// For example, "1e15" is 10^19 ten-thousandths, which is above kMaximo (about 9.22e18).
TEST(Moneda, fuera_del_rango_es_desbordamiento_y_lo_que_no_es_numero_no_se_lee) {
    for (const char* texto :
         {"922337203685477.5808", "-922337203685477.5809", "1e15", "1e400", "-99999999999999999999"}) {
        SCOPED_TRACE(texto);
        qint64 r = 0;
        try {
            base::MonedaDeDecimal(texto, r);
            ADD_FAILURE() << "expected Error 6";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.Number, 6);
        }
    }
    // This reader takes only a dot as the decimal mark and no surrounding blanks. "1,5" and "1 "
    // are refused here; regional marks are tried through Variant further down.
    for (const char* texto : {"", "abc", "1,5", "1.2.3", "1e", "--1", "1 "}) {
        qint64 r = 0;
        EXPECT_FALSE(base::MonedaDeDecimal(texto, r)) << texto;
    }
    // The double path overflows the same way, and infinity is refused.
    for (double d : {1e15, -1e15, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(base::MonedaDeDoble(d), base::Error) << d;
}

// A double keeps the decimal it was written from when that has up to 15 digits.
TEST(Moneda, un_double_se_lee_por_su_forma_decimal_mas_corta) {
    // None of these doubles holds its decimal exactly. 0.1 + 0.2 is 0.30000000000000004, whose
    // shortest form still gives 3000.
    EXPECT_EQ(base::MonedaDeDoble(5555555555555.55), 55555555555555500);
    EXPECT_EQ(base::MonedaDeDoble(0.1 + 0.2), 3000);
    EXPECT_EQ(base::MonedaDeDoble(-1111111111111.13), -11111111111111300);
}

// Whatever way a double is read, it gives what its shortest decimal text gives: amounts
// of four decimals and fewer, doubles near them that are not, around 2^33 where the
// short way ends, and tiny ones.
TEST(Moneda, un_double_da_lo_mismo_que_su_texto_mas_corto) {
    // to_chars with no format writes the shortest text that reads back to the same double. That
    // text goes through MonedaDeDecimal as the reference.
    const auto porSuTexto = [](double d) {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, d);
        qint64 v = 0;
        EXPECT_TRUE(base::MonedaDeDecimal(std::string_view(b, static_cast<size_t>(r.ptr - b)), v)) << d;
        return v;
    };
    std::vector<double> valores{0.0,
                                -0.0,
                                1e-300,
                                -4.9e-324,
                                0.00005,
                                0.00015,
                                0.00025,
                                1.00005,
                                8589934591.9999,
                                8589934592.0,
                                8589934592.0001,
                                -8589934591.9999,
                                858993459.12345,
                                1234567.891,
                                0.1 + 0.2};
    // A fixed seed makes every run draw the same values.
    std::mt19937_64 azar(20261213);
    // Plus or minus 8589934592.0000 units, expressed in ten-thousandths.
    std::uniform_int_distribution<qint64> diezmilesimos(-85899345920000LL, 85899345920000LL);
    for (int i = 0; i < 20000; ++i) {
        const double d = static_cast<double>(diezmilesimos(azar)) / 10000.0;
        valores.push_back(d);
        // Each drawn amount, the next double above it, and a third of it. The last two are usually
        // not four-decimal amounts.
        valores.push_back(std::nextafter(d, 1e300));
        valores.push_back(d / 3.0);
    }
    for (const double d : valores) EXPECT_EQ(base::MonedaDeDoble(d), porSuTexto(d)) << d;
}

// Random amounts of the whole range against a reference made of the integer part and
// the four decimal digits: reading their text (with either regional mark), writing
// them back, and rounding them to two decimals half to even.
TEST(Moneda, propiedad_valores_al_azar_contra_una_referencia_decimal) {
    // A fixed seed makes every run draw the same values.
    std::mt19937_64 azar(20150331);
    std::uniform_int_distribution<qint64> todo(kMinimo, kMaximo);
    // Sets the global regional settings, so the text built below uses that region's decimal mark,
    // and Format and Variant read and write it.
    for (const char* region : {"es_AR", "en_US"}) {
        base::Regional::establecer(base::Regional::desdeLocale(QString::fromLatin1(region)));
        const QChar marca = base::Regional::actual().decimal;
        for (int i = 0; i < 20000; ++i) {
            // The first four draws are fixed edges. For -50, the fraction is 0050: it rounds to 0
            // cents (50, even), so no minus sign is added and the result is "0,00" or "0.00".
            const qint64 v = i < 4 ? std::array<qint64, 4>{kMaximo, kMinimo, 1, -50}[i] : todo(azar);
            const bool negativo = v < 0;
            // The magnitude is taken in 128 bits because negating kMinimo does not fit in qint64.
            const unsigned __int128 magnitud = negativo ? -static_cast<__int128>(v) : v;
            const quint64 entero = static_cast<quint64>(magnitud / 10000);
            const unsigned fraccion = static_cast<unsigned>(magnitud % 10000);
            // The fraction is padded to four digits; for example, 1 ten-thousandth gives "0" +
            // mark + "0001".
            const QString texto = QString::fromLatin1(negativo ? "-" : "") + QString::number(entero) + marca +
                                  QString::number(fraccion).rightJustified(4, QLatin1Char('0'));
            SCOPED_TRACE(texto.toStdString());
            ASSERT_EQ(base::Variant(texto).toCurrency(), v);
            // Two decimals, half to even, from the digits.
            quint64 centavos = entero * 100 + fraccion / 100;
            const unsigned resto = fraccion % 100;
            // Example: fraction 0250 gives 2 cents with rest 50, and even 2 stays; fraction 0350
            // gives 3, which is odd, so it becomes 4.
            if (resto > 50 || (resto == 50 && centavos % 2 == 1)) ++centavos;
            QString redondeado = QString::number(centavos / 100) + marca +
                                 QString::number(centavos % 100).rightJustified(2, QLatin1Char('0'));
            if (negativo && centavos != 0) redondeado.prepend(QLatin1Char('-'));
            // The reference uses the same rounding and regional mark that the "0.00" pattern is
            // expected to use.
            ASSERT_EQ(base::Format(base::Variant::Currency(v), QStringLiteral("0.00")), redondeado);
        }
    }
}

TEST(Moneda, aritmetica_de_importes_desborda_con_error_6) {
    // Results exactly at the edges are allowed.
    EXPECT_EQ(base::SumarMoneda(kMaximo - 1, 1), kMaximo);
    EXPECT_EQ(base::RestarMoneda(kMinimo + 1, 1), kMinimo);
    EXPECT_EQ(base::MultiplicarDividirMoneda(100000, 1000000, 30000), 3333333);  // 100 x 10 / 3 = 333,3333
    // 5 × 1 / 2 is 2.5, and half to even gives 2.
    EXPECT_EQ(base::MultiplicarDividirMoneda(5, 1, 2), 2);                       // half to even
    EXPECT_EQ(base::MultiplicarDividirMoneda(kMaximo, 1000000, 10000000000), kMaximo / 10000 + 1);  // ,5807 rounds up
    // kMaximo × 1000000 / 210000 is about 4.4e19, which is out of range. A zero divisor also gives
    // error 6 rather than a crash.
    for (auto falla : {+[] { base::SumarMoneda(kMaximo, 1); }, +[] { base::RestarMoneda(kMinimo, 1); },
                       +[] { base::MultiplicarDividirMoneda(kMaximo, 1000000, 210000); },
                       +[] { base::MultiplicarDividirMoneda(1, 1, 0); }}) {
        try {
            falla();
            ADD_FAILURE() << "expected Error 6";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.Number, 6);
        }
    }
}

}  // namespace
