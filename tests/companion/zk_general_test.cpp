// ZkGeneral's text, number and list helpers.
#include <gtest/gtest.h>
#include "base/error.h"
#include "base/regional.h"
#include "companion/zorvkit.h"

namespace {
// Replaces the process-wide regional settings that the number parsers read. The setting stays in
// effect after the call, which is why the table test ends by going back to es_AR.
void regional(const char* nombre) {
    base::Regional::establecer(base::Regional::desdeLocale(QString::fromLatin1(nombre)));
}
}  // namespace

// AnchoFijo pads with blanks or cuts to exactly the width, counting characters, so "Ñandú" fits in
// 5; a width of 0 gives an empty text. AlinearDerecha pads on the left, but a long text keeps its
// left part ("12345" at width 4 gives "1234"). A negative width returns the text unchanged.
TEST(zk_general, ancho_fijo_recortar_y_alinear_a_la_derecha) {
    ZkGeneralClass& g = ZkGeneral();
    EXPECT_EQ(g.AnchoFijo(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(g.AnchoFijo(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(g.AnchoFijo(QStringLiteral("Ñandú"), 5), QStringLiteral("Ñandú"));
    EXPECT_EQ(g.AnchoFijo(QStringLiteral("X"), 0), QString());
    EXPECT_EQ(g.Recortar(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(g.Recortar(QStringLiteral("AB"), 50), QStringLiteral("AB"));
    EXPECT_EQ(g.AlinearDerecha(QStringLiteral("1"), 4), QStringLiteral("   1"));
    EXPECT_EQ(g.AlinearDerecha(QStringLiteral("1234"), 4), QStringLiteral("1234"));
    EXPECT_EQ(g.AlinearDerecha(QStringLiteral("12345"), 4), QStringLiteral("1234"));
    EXPECT_EQ(g.AlinearDerecha(QStringLiteral(" 7"), -1), QStringLiteral(" 7"));
}

// The document-type codes of the tax authority's files: digits are a number,
// zero-filled on the left; anything else is text, blank-padded on the right.
TEST(zk_general, ancho_fijo_rellena_codigos_numericos_con_ceros_y_textos_con_blancos) {
    struct Caso {
        const char* texto;
        int ancho;
        const char* esperado;
    };
    // "01" is all digits, so it is zero-filled to "001". "0R", " 1", "-1" and "" are not all
    // digits, so they are padded with blanks on the right. A digit string longer than the width
    // keeps its first three characters: "1234" gives "123".
    const Caso casos[] = {
        {"01", 3, "001"}, {"1", 3, "001"},    {"083", 3, "083"}, {"0R", 3, "0R "}, {"", 3, "   "},
        {" 1", 3, " 1 "}, {"1234", 3, "123"}, {"-1", 3, "-1 "},  {"١", 3, "١  "},  // a digit of another script is not a
                                                                                   // digit of the file
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ZkGeneral().AnchoFijo(QString::fromUtf8(c.texto), c.ancho), QString::fromUtf8(c.esperado))
            << "'" << c.texto << "'";
}

// TextoAImporte returns the amount in ten-thousandths: "1.234,56" gives 12345600. Halves go to the
// even neighbour: "0,00005" is 0.5 units and gives 0, "0,00015" is 1.5 and gives 2. TextoAEntero
// rounds the same way: 13.5 gives 14, -12.5 gives -12. The group separator is dropped ("1.5" in
// es_AR gives 15). Text that does not parse in the current regional setting gives 0, not an error.
TEST(zk_general, texto_a_importe_y_a_entero_con_cada_regional) {
    struct Caso {
        const char* regional;
        const char* texto;
        qint64 importe;
        qint32 entero;
    };
    const Caso casos[] = {
        {"es_AR", "1.234,56", 12345600, 1235},
        {"es_AR", " -12,5 ", -125000, -12},
        {"es_AR", "13,5", 135000, 14},
        {"es_AR", "0,00005", 0, 0},
        {"es_AR", "0,00015", 2, 0},
        {"es_AR", "0,000051", 1, 0},
        {"es_AR", "2,50001", 25000, 3},
        {"es_AR", "1.5", 150000, 15},
        {"es_AR", ",25", 2500, 0},
        {"es_AR", "+7", 70000, 7},
        {"es_AR", "12,3,4", 0, 0},
        {"es_AR", "abc", 0, 0},
        {"es_AR", "", 0, 0},
        {"es_AR", "-", 0, 0},
        {"en_US", "1,234.56", 12345600, 1235},
        {"en_US", "1.234,56", 0, 0},
        {"en_US", "-0.5", -5000, 0},
        {"en_US", "1.5", 15000, 2},
    };
    for (const Caso& c : casos) {
        regional(c.regional);
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(ZkGeneral().TextoAImporte(t), c.importe) << c.regional << " '" << c.texto << "'";
        EXPECT_EQ(ZkGeneral().TextoAEntero(t), c.entero) << c.regional << " '" << c.texto << "'";
    }
    regional("es_AR");
    // The variant form carries the same amount in ten-thousandths: "1,5" gives 15000.
    EXPECT_EQ(ZkGeneral().TextoAImporteV(QStringLiteral("1,5")).toCurrency(), 15000);
}

// A value outside the range raises base::Error number 6 instead of being clamped. The limits
// themselves still parse: -2147483648 fits qint32, and 922337203685477,5807 is the qint64 maximum
// in ten-thousandths.
TEST(zk_general, un_numero_que_no_cabe_es_desbordamiento) {
    try {
        ZkGeneral().TextoAEntero(QStringLiteral("2.147.483.648"));
        // Reached only when no exception was thrown.
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, 6);
    }
    EXPECT_EQ(ZkGeneral().TextoAEntero(QStringLiteral("-2.147.483.648")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(ZkGeneral().TextoAImporte(QStringLiteral("922.337.203.685.477,5807")),
              std::numeric_limits<qint64>::max());
    EXPECT_THROW(ZkGeneral().TextoAImporte(QStringLiteral("922.337.203.685.477,5808")), base::Error);
}

// QuitarCaracteres removes every occurrence of each given character, respecting case, so "aAa"
// keeps the "A". ReemplazarTexto replaces from left to right without overlap, so "aaa" gives "ba",
// and an empty search text changes nothing. CantidadPalabras ignores runs of blanks.
TEST(zk_general, quitar_y_reemplazar_caracteres) {
    ZkGeneralClass& g = ZkGeneral();
    EXPECT_EQ(g.QuitarCaracteres(QStringLiteral("a|b=c|"), QStringLiteral("|")), QStringLiteral("ab=c"));
    EXPECT_EQ(g.QuitarCaracteres(QStringLiteral("= ana ="), QStringLiteral("=")), QStringLiteral(" ana "));
    EXPECT_EQ(
        g.QuitarCaracteres(QStringLiteral("1-2/3.4"), QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(".")),
        QStringLiteral("1234"));
    EXPECT_EQ(g.QuitarCaracteres(QStringLiteral("aAa"), QStringLiteral("a")), QStringLiteral("A"));
    EXPECT_EQ(g.ReemplazarTexto(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("--")),
              QStringLiteral("a--b--c"));
    EXPECT_EQ(g.ReemplazarTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    EXPECT_EQ(g.ReemplazarTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(g.CantidadPalabras(QStringLiteral("  uno  dos tres ")), 3);
    EXPECT_EQ(g.CantidadPalabras(QStringLiteral("   ")), 0);
}

// Year 0 is treated as a non-leap year. The century rule applies: 1900 has 28 days in February and
// 2000 has 29.
TEST(zk_general, dias_del_mes_con_y_sin_anio) {
    struct Caso {
        int mes;
        int anio;
        int dias;
    };
    const Caso casos[] = {
        {1, 2015, 31}, {2, 2016, 29}, {2, 2015, 28}, {2, 1900, 28},  {2, 2000, 29}, {2, 0, 28},
        {3, 0, 31},    {4, 0, 30},    {5, 0, 31},    {6, 0, 30},     {7, 0, 31},    {8, 0, 31},
        {9, 0, 30},    {10, 0, 31},   {11, 0, 30},   {12, 2015, 31},
    };
    for (const Caso& c : casos) EXPECT_EQ(ZkGeneral().DiasDelMes(c.mes, c.anio), c.dias) << c.mes << "/" << c.anio;
    // Leaving the year out also gives 28 for February.
    EXPECT_EQ(ZkGeneral().DiasDelMes(2), 28);
    // Months outside 1 to 12 throw base::Error.
    for (int malo : {0, 13}) EXPECT_THROW(ZkGeneral().DiasDelMes(malo, 2015), base::Error);
}

// Every text, the empty one included, must come back unchanged after a round trip, and any
// non-empty text must come out changed when encoded.
TEST(zk_general, codificar_ida_y_vuelta_y_texto_plano_sin_cambio) {
    for (const QString& t :
         {QStringLiteral("HbjPvmz"), QStringLiteral("pelusin"), QStringLiteral("Contraseña|con=signos"), QString()}) {
        const QString c = ZkGeneral().Codificar(t);
        if (!t.isEmpty()) {
            EXPECT_NE(c, t);
        }
        EXPECT_EQ(ZkGeneral().Decodificar(c), t) << t.toStdString();
    }
    // Text that is not encoded comes back from Decodificar unchanged.
    EXPECT_EQ(ZkGeneral().Decodificar(QStringLiteral("sa")), QStringLiteral("sa"));
    EXPECT_EQ(ZkGeneral().Decodificar(QStringLiteral("usuario")), QStringLiteral("usuario"));
}

// CarpetaConBarra adds a slash only when there is none, and leaves an empty text empty.
// EstaEnLista ignores case but not blanks. ValorSeguro turns Null and an empty variant into an
// empty string and passes every other value through.
TEST(zk_general, carpeta_con_barra_lista_y_valor_seguro) {
    ZkGeneralClass& g = ZkGeneral();
    EXPECT_EQ(g.CarpetaConBarra(QStringLiteral("/tmp/salida")), QStringLiteral("/tmp/salida/"));
    EXPECT_EQ(g.CarpetaConBarra(QStringLiteral("/tmp/salida/")), QStringLiteral("/tmp/salida/"));
    EXPECT_EQ(g.CarpetaConBarra(QString()), QString());
    EXPECT_TRUE(g.EstaEnLista(QStringLiteral("codigo"), {QStringLiteral("Codigo"), QStringLiteral("Cuenta")}));
    EXPECT_FALSE(g.EstaEnLista(QStringLiteral("Codigo "), {QStringLiteral("Codigo"), QStringLiteral("Cuenta")}));
    EXPECT_FALSE(g.EstaEnLista(QStringLiteral("x"), {}));
    EXPECT_EQ(g.ValorSeguro(base::Variant::Null()), base::Variant(QString()));
    EXPECT_EQ(g.ValorSeguro(base::Variant()), base::Variant(QString()));
    EXPECT_EQ(g.ValorSeguro(base::Variant(12)), base::Variant(12));
}
