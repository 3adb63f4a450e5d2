// The tree by prefixes: the index gives the same parents as the plain loop that
// compares each code with every node before it.
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include "lookup/arbol_prefijos.h"

namespace {

using lookup::kClaveRepetida;
using lookup::kPadreRaiz;

// One case of the parent table: the codes in the order they are given, and for each code either
// the index of its parent within `codigos`, `kPadreRaiz` or `kClaveRepetida`.
struct CasoPrefijos {
    const char* nombre;
    QStringList codigos;
    std::vector<int> padres;
};
// Lets gtest print only the case name, not the whole list of codes, when a case fails.
void PrintTo(const CasoPrefijos& c, std::ostream* os) { *os << c.nombre; }

class Prefijos : public ::testing::TestWithParam<CasoPrefijos> {};

// Both ways of finding parents must give the expected table, so the index and the plain loop are
// each checked against the same cases and not just against each other.
TEST_P(Prefijos, padre_de_cada_codigo) {
    const CasoPrefijos& c = GetParam();
    EXPECT_EQ(lookup::PadresPorPrefijo(c.codigos), c.padres);
    EXPECT_EQ(lookup::PadresPorRecorrido(c.codigos), c.padres);
}

// As these cases require, a parent is the closest earlier code that is a prefix, ignoring case,
// and it may skip levels ("1234" under "1"). A code that comes before its prefix hangs from the
// root. A second code equal to an earlier one except for case gets kClaveRepetida. The empty code
// is not taken as the parent of "1".
INSTANTIATE_TEST_SUITE_P(
    ArbolPrefijos, Prefijos,
    ::testing::Values(
        CasoPrefijos{"uno_once_ciento_once_doce_dos", {"1", "11", "111", "12", "2"}, {kPadreRaiz, 0, 1, 0, kPadreRaiz}},
        CasoPrefijos{"sin_importar_mayusculas", {"ab", "ABc", "aBcD"}, {kPadreRaiz, 0, 1}},
        CasoPrefijos{"hijo_antes_que_el_padre_cuelga_de_la_raiz", {"11", "1"}, {kPadreRaiz, kPadreRaiz}},
        CasoPrefijos{"repetido_en_otra_caja_queda_fuera", {"a1", "A1", "a12"}, {kPadreRaiz, kClaveRepetida, 0}},
        CasoPrefijos{"salta_niveles_ausentes", {"1", "1234"}, {kPadreRaiz, 0}},
        CasoPrefijos{"codigo_vacio", {"", "1"}, {kPadreRaiz, kPadreRaiz}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The fixed seed keeps the 3000 codes the same on every run, so a failure can be repeated.
TEST(ArbolPrefijos, codigos_al_azar_dan_los_mismos_padres_que_el_recorrido) {
    QRandomGenerator azar(20150331);
    QStringList codigos;
    // Only four characters, two of them letters, so among 3000 short codes there are many repeats
    // that differ only in case and many prefix chains.
    const QString letras = QStringLiteral("12aB");
    for (int i = 0; i < 3000; ++i) {
        QString c;
        // bounded(6) returns 0 to 5, so each code is 1 to 6 characters long.
        const int largo = 1 + azar.bounded(6);
        for (int j = 0; j < largo; ++j) c += letras[azar.bounded(letras.size())];
        codigos << c;
    }
    EXPECT_EQ(lookup::PadresPorPrefijo(codigos), lookup::PadresPorRecorrido(codigos));
}

}  // namespace
