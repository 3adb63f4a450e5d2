// Names placed in statements outside quotes: a name passes as it is, anything that
// could end it and start SQL of its own does not.
#include <gtest/gtest.h>
#include "base/nombre_sql.h"
#include "tests/common/nombre_de_caso.h"
#include "tests/common/numero_de_error.h"

namespace {

struct CasoNombre {
    const char* nombre;
    const char* texto;
    bool esNombre;
};

// Shows the text between « » so leading or trailing blanks are visible in a failure.
void PrintTo(const CasoNombre& c, std::ostream* os) { *os << c.nombre << ": «" << c.texto << "»"; }

class NombresSql : public ::testing::TestWithParam<CasoNombre> {};

// Both entry points must agree: EsNombreSql answers yes or no, and NombreSql throws error 5 for
// exactly the texts that are refused. numeroDeError gives 0 when nothing was thrown.
TEST_P(NombresSql, pasan_solo_los_nombres) {
    const CasoNombre& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(base::EsNombreSql(texto), c.esNombre);
    EXPECT_EQ(prueba::numeroDeError([&] { base::NombreSql(texto, "tabla"); }), c.esNombre ? 0 : 5);
}

// Up to three dot-separated parts are accepted, and an empty middle part is allowed. Brackets may
// hold blanks but must close at the part's end. "#" and "@" need a name after them.
INSTANTIATE_TEST_SUITE_P(
    Tabla, NombresSql,
    ::testing::Values(
        CasoNombre{"simple", "V_MA_ARTICULOS", true}, CasoNombre{"con_digitos_y_acento", "Tabla2_Año", true},
        CasoNombre{"con_propietario", "dbo.V_TA_FAMILIAS", true},
        CasoNombre{"base_y_propietario", "empresa.dbo.V_TA_FAMILIAS", true},
        CasoNombre{"base_sin_propietario", "empresa..V_TA_FAMILIAS", true},
        CasoNombre{"entre_corchetes_con_blanco", "[Nombre y Apellido]", true},
        CasoNombre{"propietario_entre_corchetes", "[dbo].[V_TA_FAMILIAS]", true},
        CasoNombre{"temporal", "#TTEmp", true}, CasoNombre{"sinonimo_de_administracion", "@Admin_V_TA_Cajas", true},
        CasoNombre{"arroba_sola", "@", false}, CasoNombre{"vacio", "", false},
        CasoNombre{"empieza_con_digito", "1tabla", false},
        CasoNombre{"punto_y_coma", "V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS", false},
        CasoNombre{"blanco", "V_TA_FAMILIAS DELETE", false}, CasoNombre{"comentario", "V_TA_FAMILIAS--", false},
        CasoNombre{"apostrofo", "nombre='x'", false}, CasoNombre{"parentesis", "LTRIM(nombre)", false},
        CasoNombre{"corchete_que_cierra_antes", "[a]; DROP TABLE x; --]", false},
        CasoNombre{"corchete_sin_cerrar", "[abc", false}, CasoNombre{"cuatro_partes", "a.b.c.d", false},
        CasoNombre{"punto_final", "dbo.", false}),
    prueba::PorNombre());

// Blanks around each item are allowed. An empty item after a trailing comma is refused, as is any
// item that is not a name by itself.
TEST(ListaDeNombresSql, columnas_separadas_por_comas) {
    EXPECT_TRUE(base::EsListaDeNombresSql(QStringLiteral("DESCRIPCION,IDARTICULO")));
    EXPECT_TRUE(base::EsListaDeNombresSql(QStringLiteral(" Nombre_y_Apellido , [Razon Social] ")));
    EXPECT_FALSE(base::EsListaDeNombresSql(QStringLiteral("DESCRIPCION,")));
    EXPECT_FALSE(base::EsListaDeNombresSql(QStringLiteral("DESCRIPCION FROM X; DELETE FROM Y --,A")));
}

}  // namespace
