// The tolerant JSON reader: the edge cases of the catalogue's answers as a table (each
// result written in a compact form), nesting, numbers under two regional settings,
// inputs that once hung or could exhaust the stack, and the string buffer's growth.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include "articles/cstring_builder.h"
#include "articles/lector_json.h"
#include "base/regional.h"

namespace {

// nada, null, true/false, numbers, "text" (control characters as \uXXXX),
// [a,b] and {k:v,...} in insertion order.
QString describir(const ValorJson& v) {
    // Builds the compact form by recursing into lists and dictionaries, so a whole tree can be
    // compared as one string against the table's expected text.
    switch (v.tipo()) {
    case ValorJson::Tipo::Vacio:
        return QStringLiteral("nada");
    case ValorJson::Tipo::Nulo:
        return QStringLiteral("null");
    case ValorJson::Tipo::Booleano:
        return v.booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case ValorJson::Tipo::Numero:
        // Fifteen significant digits in general format, so 0.25 stays 0.25 and 1500 prints without
        // an exponent, as the table's numbers expect.
        return QString::number(v.numero(), 'g', 15);
    case ValorJson::Tipo::Texto: {
        QString r = QStringLiteral("\"");
        for (QChar c : v.texto())
            r += c.unicode() < 0x20 ? QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'))
                                    : QString(c);
        return r + QLatin1Char('"');
    }
    case ValorJson::Tipo::Lista: {
        QStringList partes;
        // Lists are indexed from 1 to Count(); Item(0) gives an empty value, as the
        // DiccionarioJson test checks.
        for (int i = 1; i <= v.lista()->Count(); ++i) partes << describir(v.lista()->Item(i));
        return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case ValorJson::Tipo::Diccionario: {
        QStringList partes;
        // Keys() comes in insertion order, so the expected text lists keys as they appear in the
        // input.
        for (const QString& k : v.diccionario()->Keys())
            partes << k + QLatin1Char(':') + describir(v.diccionario()->Item(k));
        return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    }
    return QString();
}

struct Caso {
    const char* nombre;
    const char* json;
    const char* esperado;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class LecturaJson : public ::testing::TestWithParam<Caso> {};

TEST_P(LecturaJson, da_el_arbol_esperado) {
    // The table's inputs are UTF-8 literals and are converted before reading.
    EXPECT_EQ(describir(ReadJson(QString::fromUtf8(GetParam().json))).toStdString(), GetParam().esperado);
}

// Rules the table pins down: text that does not start a value gives nada; a value that cannot be
// read ends its enclosing list or object and keeps what came before; a duplicate key ends only the
// object holding it and reading resumes in its parent, so b:3 lands in the outer object; unclosed
// input returns what was read; blanks and line breaks inside keys are dropped.
const Caso kCasos[] = {
    {"texto_vacio", "", "nada"},
    {"blanco_y_letra", " x{\"a\":1}", "nada"},
    {"solo_blancos_y_comentarios", " \r\n\t// nada\r\n/* tampoco */", "nada"},
    {"escape_unicode", R"({"a":"x\u0041y"})", R"({a:"xAy"})"},
    {"barra_y_letra_desconocida", R"({"a":"\q"})", R"({a:"q"})"},
    {"escapes_simples", R"(["\"\\\/\'\b\f\n\r\t"])", R"([""\/'\u0008\u000c\u000a\u000d\u0009"])"},
    {"unicode_sin_cuatro_cifras", R"(["\u12G4","\u1"])", R"(["u12G4","u1"])"},
    {"clave_duplicada_conserva_la_primera", R"({"a":1,"a":2})", "{a:1}"},
    {"duplicada_en_objeto_anidado_termina_solo_ese", R"({"o":{"a":1,"a":2,"b":3},"c":4})", "{o:{a:1},b:3}"},
    {"comentario_de_bloque_con_comillas_simples", "/* 'x' */ { 'a' : 'b' }", R"({a:"b"})"},
    {"comentario_de_linea_y_parentesis", "// lista\r\n([1,2])", "[1,2]"},
    {"barra_y_asterisco_sueltos", "/ * {a:1}", "{a:1}"},
    {"cadena_sin_cierre_llega_al_final", R"({"a":"abc, d)", R"({a:"abc, d"})"},
    {"clave_con_blanco_entre_comillas", R"({"Desc ripcion":"LECHE"})", R"({Descripcion:"LECHE"})"},
    {"clave_sin_comillas_con_saltos", "{ Descrip\r\ncion : 'LECHE' }", R"({Descripcion:"LECHE"})"},
    {"comilla_simple_dentro_de_dobles", R"({"it's":"l'eau"})", R"({it's:"l'eau"})"},
    {"lista_de_un_objeto_del_catalogo", R"([{"Descripcion":"LECHE ENTERA 1L","Precio":null}])",
     R"([{Descripcion:"LECHE ENTERA 1L",Precio:null}])"},
    {"anidado", R"({"a":[1,{"b":true},null,[]],"c":{"d":false}})", "{a:[1,{b:true},null,[]],c:{d:false}}"},
    {"sin_cierres_devuelve_lo_leido", R"({"a":[1,{"b":"x")", R"({a:[1,{b:"x"}]})"},
    {"numero_al_final_del_texto_queda_vacio", "[1,2", "[1,nada]"},
    {"numero_que_no_convierte_termina_la_lista", "[1,-,2]", "[1]"},
    {"coma_final_en_lista", "[1,]", "[1]"},
    {"literal_invalido_termina_la_lista", "[true,tx,1]", "[true]"},
    {"null_invalido_termina_la_lista", "[nil]", "[]"},
    {"literal_invalido_en_objeto", "{a:tx}", "{a:false,tx}:nada}"},
    {"clave_sin_valor_al_final", "{\"a\"", "{a:nada}"},
};

// Each test is named by nombre, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, LecturaJson, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(NumerosJson, se_convierten_con_la_configuracion_regional) {
    // The regional setting is global; under es_AR the dot does not mark decimals, so -1.5e2 gives
    // -1500 and 0.25 gives 25.
    base::Regional::establecer(base::Regional::desdeLocale(QStringLiteral("es_AR")));
    EXPECT_EQ(describir(ReadJson(QStringLiteral("[-1.5e2,0.25,7]"))), QStringLiteral("[-1500,25,7]"));
    // en_US reads the same text as -150 and 0.25, and stays set for whatever runs after this test.
    base::Regional::establecer(base::Regional::desdeLocale(QStringLiteral("en_US")));
    EXPECT_EQ(describir(ReadJson(QStringLiteral("[-1.5e2,0.25,7]"))), QStringLiteral("[-150,0.25,7]"));
    // 1e999 does not fit in a double, so the conversion fails and the list ends before its first
    // item, leaving [].
    EXPECT_EQ(describir(ReadJson(QStringLiteral("[1e999,2]"))), QStringLiteral("[]"));
}

// Levels of lists reached by following each list's first item.
int profundidad(ValorJson v) {
    // Counts levels along the chain of first items: [[],[[]]] gives 2, and an empty list stops the
    // walk.
    int p = 0;
    while (v.esLista()) {
        ++p;
        if (v.lista()->Count() == 0) break;
        v = v.lista()->Item(1);
    }
    return p;
}

TEST(LimitesJson, anidamiento_profundo_termina_en_el_limite_sin_agotar_la_pila) {
    // 200000 levels far exceed kProfundidadMaximaJson; the reader must still return a list, no
    // deeper than that limit.
    const ValorJson v = ReadJson(QString(200000, QLatin1Char('[')) + QString(200000, QLatin1Char(']')));
    ASSERT_TRUE(v.esLista());
    EXPECT_LE(profundidad(v), kProfundidadMaximaJson);
    // Fifty levels must survive whole, so the limit is at least 50.
    const ValorJson bien = ReadJson(QString(50, QLatin1Char('[')) + QString(50, QLatin1Char(']')));
    EXPECT_EQ(profundidad(bien), 50);
}

TEST(LimitesJson, un_texto_de_diez_megas_se_lee_entero_en_tiempo_lineal) {
    const QString largo(10 * 1024 * 1024, QLatin1Char('a'));
    QElapsedTimer reloj;
    reloj.start();
    const ValorJson v = ReadJson(QStringLiteral("{\"Descripcion\":\"") + largo + QStringLiteral("\\u0041\"}"));
    ASSERT_TRUE(v.esDiccionario());
    const QString leido = v.diccionario()->Item(QStringLiteral("Descripcion")).texto();
    EXPECT_EQ(leido.size(), largo.size() + 1);
    EXPECT_TRUE(leido.endsWith(QStringLiteral("aA")));
    // Five seconds bounds the read; a cost growing with the square of the length would exceed it.
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST(LimitesJson, muchas_claves_se_leen_sin_costo_cuadratico) {
    QString texto = QStringLiteral("{");
    for (int i = 0; i < 200000; ++i) texto += QStringLiteral("k%1:%1,").arg(i);
    QElapsedTimer reloj;
    reloj.start();
    // The final k0:1 repeats the first key, so the duplicate check meets all 200000 keys and the
    // count stays 200000.
    const ValorJson v = ReadJson(texto + QStringLiteral("k0:1}"));
    ASSERT_TRUE(v.esDiccionario());
    EXPECT_EQ(v.diccionario()->Count(), 200000);
    EXPECT_EQ(v.diccionario()->Item(QStringLiteral("k199999")).numero(), 199999);
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST(DiccionarioJson, guarda_el_orden_compara_con_mayusculas_y_rechaza_la_clave_repetida) {
    DiccionarioJson d;
    EXPECT_TRUE(d.Add(QStringLiteral("b"), ValorJson::Numero(1)));
    // Keys compare with case: B is accepted as a new key beside b.
    EXPECT_TRUE(d.Add(QStringLiteral("B"), ValorJson::Numero(2)));
    EXPECT_TRUE(d.Add(QStringLiteral("a"), ValorJson::Numero(3)));
    // A repeated key is refused and the first value, 1, stays.
    EXPECT_FALSE(d.Add(QStringLiteral("b"), ValorJson::Numero(4)));
    EXPECT_EQ(d.Keys(), (QStringList{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")}));
    EXPECT_EQ(d.Item(QStringLiteral("b")).numero(), 1);
    EXPECT_TRUE(d.Item(QStringLiteral("z")).esVacio());
    ListaJson l;
    l.Add(ValorJson::Texto(QStringLiteral("x")));
    EXPECT_EQ(l.Item(1).texto(), QStringLiteral("x"));
    EXPECT_TRUE(l.Item(0).esVacio());
    EXPECT_TRUE(l.Item(2).esVacio());
}

// paso is the ChunkSize given to the builder; capacidad is the capacity expected after every
// append.
struct CasoCrecimiento {
    const char* nombre;
    qsizetype paso;
    std::vector<int> agregados;  // lengths appended in turn
    qsizetype capacidad;
};
void PrintTo(const CasoCrecimiento& c, std::ostream* os) { *os << c.nombre; }

class CrecimientoBuffer : public ::testing::TestWithParam<CasoCrecimiento> {};

TEST_P(CrecimientoBuffer, la_capacidad_crece_en_pasos_enteros) {
    cStringBuilder sb;
    sb.ChunkSize = GetParam().paso;
    QString esperado;
    // Each append uses the next letter, so a part placed out of order shows in the comparison.
    char letra = 'a';
    for (int n : GetParam().agregados) {
        const QString parte(n, QLatin1Char(letra++));
        sb.Append(parte);
        esperado += parte;
    }
    // Capacity is the total length rounded up to whole steps: lengths 3 and 25 with step 10 total
    // 28 and give 30.
    EXPECT_EQ(sb.Capacity(), GetParam().capacidad);
    EXPECT_EQ(sb.toString(), esperado);
    EXPECT_EQ(sb.Length(), esperado.size());
}

// 8191+1 fills exactly one 8192 step while 8192+1 needs a second; appending nothing, or only empty
// parts, leaves capacity at 0.
INSTANTIATE_TEST_SUITE_P(Casos, CrecimientoBuffer,
                         ::testing::Values(CasoCrecimiento{"nada_agregado", 8192, {}, 0},
                                           CasoCrecimiento{"un_caracter_toma_un_paso", 8192, {1}, 8192},
                                           CasoCrecimiento{"justo_el_paso", 8192, {8191, 1}, 8192},
                                           CasoCrecimiento{"uno_mas_que_el_paso", 8192, {8192, 1}, 16384},
                                           CasoCrecimiento{"varios_pasos_de_una_vez", 10, {3, 25}, 30},
                                           CasoCrecimiento{"vacio_no_crece", 10, {0, 0}, 0}),
                         [](const ::testing::TestParamInfo<CasoCrecimiento>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
