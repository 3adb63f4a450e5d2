// Reading the suite's parameter string: first occurrence of a key in any case, up to the
// next ";", every "=" removed, trimmed.
#include <gtest/gtest.h>
#include "tests/common/nombre_de_caso.h"
#include "session/inicio_sistema.h"

namespace {

struct CasoParametro {
    const char* nombre;
    const char* cadena;
    const char* clave;
    const char* esperado;
};
void PrintTo(const CasoParametro& c, std::ostream* os) { *os << c.nombre; }

class Parametros : public ::testing::TestWithParam<CasoParametro> {};

TEST_P(Parametros, valor_de_la_clave) {
    const auto& c = GetParam();
    EXPECT_EQ(ValorParametro(QString::fromUtf8(c.cadena), QString::fromUtf8(c.clave), QStringLiteral("<def>")),
              QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Cadena, Parametros,
    ::testing::Values(
        // "@usuario" before "@UsuarioLogeado": each gets its own value.
        CasoParametro{"usuario_antes_del_logeado", "@server=sqlite;@usuario=ana;@UsuarioLogeado=pepe;", "@Usuario",
                      "ana"},
        CasoParametro{"logeado_despues_del_usuario", "@server=sqlite;@usuario=ana;@UsuarioLogeado=pepe;",
                      "@UsuarioLogeado", "pepe"},
        // Reversed: the first "@Usuario" is the start of "@UsuarioLogeado".
        CasoParametro{"usuario_despues_del_logeado_lee_el_logeado", "@UsuarioLogeado=pepe;@usuario=ana;", "@Usuario",
                      "Logeadopepe"},
        // The last item without a closing ";" runs to the end.
        CasoParametro{"ultimo_sin_punto_y_coma", "@server=x;@Caja=3", "@Caja", "3"},
        CasoParametro{"clave_ausente", "@server=x;", "@Caja", "<def>"},
        // Keys in any case; blanks trimmed.
        CasoParametro{"clave_en_mayusculas", "@SERVER=SRV01;@dbname= empresa ;", "@Server", "SRV01"},
        CasoParametro{"valor_recortado", "@SERVER=SRV01;@dbname= empresa ;", "@DbName", "empresa"},
        // ";" cuts a value; "=" is removed from it.
        CasoParametro{"punto_y_coma_corta_el_valor", "@Password=a;b;", "@Password", "a"},
        CasoParametro{"iguales_quitados", "@Password=a=b=c;", "@Password", "abc"},
        CasoParametro{"resto_sin_clave_no_es_adicional", "@server=sqlite;@dbname=F;@usuario=ana;@Password=x;tuco@",
                      "@ParametroAdicional", "<def>"}),
    prueba::PorNombre());

}  // namespace
