// The command line's reading: what becomes the suite's parameter string, how values
// are given, and that every job of the options table can be run. The exit status of
// each combination is tested on the built executable (ejecutable_test.cpp).
#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>
#include <ostream>
#include "app/linea_de_comandos.h"
#include "app/trabajos.h"

namespace {

// Builds the word list as the program's argv would give it, one entry per literal.
QStringList palabras(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* p : l) r << QString::fromUtf8(p);
    return r;
}

// The shell split "/srv/Mis Empresas/…" into two words; rejoining them with one blank restores the
// space. "@Password=x;", which comes after the options, is appended to the same string. The job's
// value "2015-03" gives year 2015 and month 3.
TEST(LineaDeComandos, las_palabras_que_no_son_opciones_forman_la_cadena_de_parametros_unidas_por_un_blanco) {
    const LineaDeComandos l =
        LineaDeComandos::Leer(palabras({"@server=sqlite;@dbname=/srv/Mis", "Empresas/empresa.sqlite;@usuario=ana;",
                                        "--remitos", "2015-03", "--carpeta", "/tmp", "@Password=x;"}));
    ASSERT_EQ(l.error, QString());
    EXPECT_EQ(l.parametros,
              QStringLiteral("@server=sqlite;@dbname=/srv/Mis Empresas/empresa.sqlite;@usuario=ana; @Password=x;"));
    EXPECT_EQ(l.trabajo(), QStringLiteral("--remitos"));
    EXPECT_EQ(l.valor("--carpeta"), QStringLiteral("/tmp"));
    EXPECT_EQ(AnioDePeriodo(l.valor("--remitos")), 2015);
    EXPECT_EQ(MesDePeriodo(l.valor("--remitos")), 3);
}

// After "--" no word is read as an option. "-x" and "--remitos" become parameter text, so no job
// is chosen.
TEST(LineaDeComandos, despues_de_dos_guiones_todo_es_cadena_de_parametros) {
    const LineaDeComandos l = LineaDeComandos::Leer(palabras({"--crear-base", "b.sqlite", "--", "-x", "--remitos"}));
    ASSERT_EQ(l.error, QString());
    EXPECT_EQ(l.parametros, QStringLiteral("-x --remitos"));
    EXPECT_TRUE(l.trabajo().isEmpty());
}

// The value is everything after the first "=", even when it looks like an option or holds another
// "=". Here "--carpeta=--carpeta rara=1" gives "--carpeta rara=1".
TEST(LineaDeComandos, el_valor_va_tras_igual_con_cualquier_texto) {
    const LineaDeComandos l =
        LineaDeComandos::Leer(palabras({"--remitos=2015-12", "--carpeta=--carpeta rara=1", "--regional=es_AR"}));
    ASSERT_EQ(l.error, QString());
    EXPECT_EQ(l.valor("--remitos"), QStringLiteral("2015-12"));
    EXPECT_EQ(l.valor("--carpeta"), QStringLiteral("--carpeta rara=1"));
    EXPECT_TRUE(l.sinVentana());
}

// --crear-base and --version need no window even without a job, while a parameter string or
// --regional alone still opens one.
TEST(LineaDeComandos, sin_trabajo_se_abre_la_ventana_salvo_al_crear_una_base) {
    EXPECT_FALSE(LineaDeComandos::Leer(palabras({"@server=sqlite;"})).sinVentana());
    EXPECT_FALSE(LineaDeComandos::Leer(palabras({"--regional", "es_AR"})).sinVentana());
    EXPECT_TRUE(LineaDeComandos::Leer(palabras({"--crear-base", "b.sqlite"})).sinVentana());
    EXPECT_TRUE(LineaDeComandos::Leer(palabras({"-h"})).ayuda());
    EXPECT_TRUE(LineaDeComandos::Leer(palabras({"-V"})).version());
    EXPECT_TRUE(LineaDeComandos::Leer(palabras({"@server=sqlite;", "--version"})).sinVentana());
}

// A "requiere" entry may list alternatives separated by '|', and each alternative must be a known
// option. Help lines are matched with their two-blank indent, so a name found only inside another
// line's text does not count.
TEST(LineaDeComandos, cada_trabajo_de_la_tabla_tiene_quien_lo_corra_y_cada_opcion_su_linea_de_ayuda) {
    const QString ayuda = LineaDeComandos::Ayuda();
    for (const Opcion& o : Opciones()) {
        if (o.clase == ClaseDeOpcion::Trabajo) {
            EXPECT_NE(CorredorDe(QString::fromLatin1(o.nombre)), nullptr) << o.nombre;
        }
        EXPECT_TRUE(ayuda.contains(QStringLiteral("  ") + QString::fromLatin1(o.nombre))) << o.nombre;
        for (const char* r : o.requiere)
            for (const QString& alternativa : QString::fromLatin1(r).split(QLatin1Char('|')))
                EXPECT_NE(BuscarOpcion(alternativa), nullptr) << o.nombre << " -> " << r;
        for (const char* r : o.admite)
            EXPECT_NE(BuscarOpcion(QString::fromLatin1(r)), nullptr) << o.nombre << " -> " << r;
    }
}

// The manual page keeps up with the options table: every option heads an entry of
// its OPCIONES (a ".TP" item), spelled as groff writes it ("\-\-remitos").
TEST(LineaDeComandos, el_manual_tiene_una_entrada_por_opcion) {
    QFile f(QStringLiteral(RM_SOURCE_DIR "/packaging/rmautoimpr.1"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QStringList entradas;
    // The i + 1 bound keeps a trailing ".TP" from reading past the end. Each entry is the line
    // that follows a ".TP".
    for (int i = 0; i + 1 < lineas.size(); ++i)
        if (lineas[i] == QLatin1String(".TP")) entradas << lineas[i + 1];
    for (const Opcion& o : Opciones()) {
        // Each hyphen becomes groff's "\-", so "--remitos" is searched as "\-\-remitos".
        const QString enGroff = QString::fromLatin1(o.nombre).replace(QLatin1Char('-'), QStringLiteral("\\-"));
        const bool descrita = std::any_of(entradas.cbegin(), entradas.cend(), [&](const QString& e) {
            // The entry must be a request line (leading '.'), and the name must be bounded by a
            // blank or a quote on both sides, or end the line. This way one option's name is not
            // found as the start of a longer name.
            return e.startsWith(QLatin1Char('.')) && (e.contains(QLatin1Char(' ') + enGroff + QLatin1Char(' ')) ||
                                                      e.endsWith(QLatin1Char(' ') + enGroff) ||
                                                      e.contains(QLatin1Char(' ') + enGroff + QLatin1Char('"')) ||
                                                      e.contains(QLatin1Char('"') + enGroff + QLatin1Char(' ')));
        });
        EXPECT_TRUE(descrita) << o.nombre;
    }
}

struct CasoRegional {
    const char* nombre;
    const char* valor;
    // Whether ValidarRegional must accept the value; it accepts by returning an empty text.
    bool conocida;
};

void PrintTo(const CasoRegional& c, std::ostream* os) { *os << c.nombre; }

class RegionalDeLaLinea : public ::testing::TestWithParam<CasoRegional> {};

TEST_P(RegionalDeLaLinea, solo_se_aceptan_configuraciones_que_qt_conoce) {
    EXPECT_EQ(ValidarRegional(QString::fromUtf8(GetParam().valor)).isEmpty(), GetParam().conocida);
}

// "en_US.UTF-8" shows that an encoding suffix is accepted. "es_XX" is refused although "es" alone
// is accepted. An empty value is refused.
INSTANTIATE_TEST_SUITE_P(LineaDeComandos, RegionalDeLaLinea,
                         ::testing::Values(CasoRegional{"es_AR", "es_AR", true},
                                           CasoRegional{"en_US_con_codificacion", "en_US.UTF-8", true},
                                           CasoRegional{"solo_idioma", "es", true}, CasoRegional{"C", "C", true},
                                           CasoRegional{"inventada", "xx_YY", false},
                                           CasoRegional{"pais_que_no_va_con_el_idioma", "es_XX", false},
                                           CasoRegional{"vacia", "", false},
                                           CasoRegional{"texto_cualquiera", "castellano", false}),
                         [](const ::testing::TestParamInfo<CasoRegional>& i) { return std::string(i.param.nombre); });

// The kinds of option other runs add, on a table like the program's: a job with an
// optional value that opens a window, a second job sharing --carpeta with an option of
// its own.
const std::vector<Opcion>& tablaAmpliada() {
    // Built once, on the first call, and returned by reference for the rest of the run. The fields
    // are positional: name, value kind, class, placeholder, an empty text, validator, required
    // options, admitted options. The trailing true is set only for --alta-articulo, which is the
    // job whose cases below keep sinVentana false.
    static const std::vector<Opcion> tabla = {
        {"--remitos",
         ValorDeOpcion::Obligatorio,
         ClaseDeOpcion::Trabajo,
         "AAAA-MM",
         "",
         &ValidarPeriodo,
         {"--carpeta"}},
        {"--compras",
         ValorDeOpcion::Obligatorio,
         ClaseDeOpcion::Trabajo,
         "AAAA-MM",
         "",
         &ValidarPeriodo,
         {"--carpeta"},
         {"--detalle"}},
        {"--alta-articulo", ValorDeOpcion::Opcional, ClaseDeOpcion::Trabajo, "CODIGO", "", nullptr, {}, {}, true},
        {"--carpeta", ValorDeOpcion::Obligatorio, ClaseDeOpcion::DeTrabajo, "DIR", ""},
        {"--detalle", ValorDeOpcion::Ninguno, ClaseDeOpcion::DeTrabajo, "", ""},
    };
    return tabla;
}

// trabajo, valor, parametros and sinVentana are compared only when error is "", meaning the
// command line is right.
struct CasoTablaAmpliada {
    const char* nombre;
    std::vector<const char*> argumentos;
    const char* error;  // "" when the command line is right
    const char* trabajo;
    const char* valor;  // the job's value
    const char* parametros;
    bool sinVentana;
};

void PrintTo(const CasoTablaAmpliada& c, std::ostream* os) { *os << c.nombre; }

class TablaAmpliada : public ::testing::TestWithParam<CasoTablaAmpliada> {};

TEST_P(TablaAmpliada, cada_clase_de_opcion_se_lee_desde_su_entrada) {
    const CasoTablaAmpliada& c = GetParam();
    QStringList argumentos;
    for (const char* a : c.argumentos) argumentos << QString::fromUtf8(a);
    const LineaDeComandos l = LineaDeComandos::Leer(argumentos, tablaAmpliada());
    EXPECT_EQ(l.error, QString::fromUtf8(c.error));
    // An empty error string has '\0' as its first character, so this tests for "no error
    // expected".
    if (!*c.error) {
        EXPECT_EQ(l.trabajo(), QString::fromUtf8(c.trabajo));
        EXPECT_EQ(l.valor(c.trabajo), QString::fromUtf8(c.valor));
        EXPECT_EQ(l.parametros, QString::fromUtf8(c.parametros));
        EXPECT_EQ(l.sinVentana(), c.sinVentana);
    }
}

// An optional value takes the next word only when that word is not the parameter string. With two
// jobs, the message names --compras before --remitos, in the opposite order to the command line.
INSTANTIATE_TEST_SUITE_P(
    LineaDeComandos, TablaAmpliada,
    ::testing::Values(
        CasoTablaAmpliada{"valor_opcional_ausente",
                          {"@server=x;", "--alta-articulo"},
                          "",
                          "--alta-articulo",
                          "",
                          "@server=x;",
                          false},
        CasoTablaAmpliada{"valor_opcional_en_la_palabra_siguiente",
                          {"--alta-articulo", "7790001", "@server=x;"},
                          "",
                          "--alta-articulo",
                          "7790001",
                          "@server=x;",
                          false},
        CasoTablaAmpliada{"valor_opcional_no_se_lleva_la_cadena_de_parametros",
                          {"--alta-articulo", "@server=x;@usuario=ana;"},
                          "",
                          "--alta-articulo",
                          "",
                          "@server=x;@usuario=ana;",
                          false},
        CasoTablaAmpliada{
            "valor_opcional_tras_igual", {"--alta-articulo=7790001"}, "", "--alta-articulo", "7790001", "", false},
        CasoTablaAmpliada{"opcion_propia_de_un_trabajo",
                          {"--compras", "2015-03", "--carpeta", "/t", "--detalle"},
                          "",
                          "--compras",
                          "2015-03",
                          "",
                          true},
        CasoTablaAmpliada{"opcion_de_otro_trabajo",
                          {"--remitos", "2015-03", "--carpeta", "/t", "--detalle"},
                          "--detalle va con --compras, no con --remitos",
                          "",
                          "",
                          "",
                          true},
        CasoTablaAmpliada{"opcion_de_trabajos_con_uno_que_no_la_usa",
                          {"--alta-articulo", "--carpeta", "/t"},
                          "--carpeta va con --remitos o --compras, no con --alta-articulo",
                          "",
                          "",
                          "",
                          true},
        CasoTablaAmpliada{"dos_trabajos",
                          {"--remitos", "2015-03", "--compras", "2015-03", "--carpeta", "/t"},
                          "Las opciones --compras y --remitos no van juntas: se hace un trabajo por vez",
                          "",
                          "",
                          "",
                          true}),
    [](const ::testing::TestParamInfo<CasoTablaAmpliada>& i) { return std::string(i.param.nombre); });

}  // namespace
