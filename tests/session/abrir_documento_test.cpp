// AbrirDocumento: the path as the shell receives it, and nothing started without a display.
#include <gtest/gtest.h>
#include "session/abrir_documento.h"

namespace {

// Each case holds a test-name suffix, a path as given and the text RutaParaShell must return for
// it; the wrapped QStrings are built from the C string literals.
struct CasoRuta {
    const char* nombre;
    QString ruta;
    QString esperado;
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoRuta& c, std::ostream* os) { *os << c.nombre; }

class Comillas : public ::testing::TestWithParam<CasoRuta> {};

TEST_P(Comillas, la_ruta_con_blancos_va_entre_comillas_dobles) {
    EXPECT_EQ(RutaParaShell(GetParam().ruta), GetParam().esperado);
}

// Only a path with a blank and no double quote anywhere gets wrapped: the last case has a blank
// but an inner quote, so it stays as given.
INSTANTIATE_TEST_SUITE_P(
    AbrirDocumento, Comillas,
    ::testing::Values(CasoRuta{"sin_blancos_sin_cambios", "/tmp/Script1759.TXT", "/tmp/Script1759.TXT"},
                      CasoRuta{"con_blanco_entre_comillas", "/tmp/mis datos/log.TXT", "\"/tmp/mis datos/log.TXT\""},
                      CasoRuta{"con_comillas_sin_cambios", "\"/tmp/mis datos/log.TXT\"", "\"/tmp/mis datos/log.TXT\""},
                      CasoRuta{"comilla_en_el_medio_sin_cambios", "/tmp/a \"b\".txt", "/tmp/a \"b\".txt"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(AbrirDocumento, sin_pantalla_solo_muestra_la_ruta_en_stderr) {
    ::testing::internal::CaptureStderr();
    AbrirDocumento(QStringLiteral("/tmp/mis datos/log.TXT"), true);
    // The expected line carries the path quoted by the same rule RutaParaShell applies, followed
    // by one newline.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Abrir documento: \"/tmp/mis datos/log.TXT\"\n");
}

}  // namespace
