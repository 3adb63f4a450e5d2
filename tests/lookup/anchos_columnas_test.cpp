// Reading and saving CONSULTASLEN.QVX: which widths a record gives, including the
// records a damaged or hand-edited file holds, and what saving keeps.
#include <gtest/gtest.h>
#include <QFile>
#include "base/archivos.h"
#include "lookup/anchos_columnas.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/nombre_de_caso.h"

namespace {

struct CasoAnchos {
    const char* nombre;
    QByteArray contenido;
    const char* tabla;
    QList<double> anchos;
};
void PrintTo(const CasoAnchos& c, std::ostream* os) { *os << c.nombre; }

class Anchos : public ::testing::TestWithParam<CasoAnchos> {};

TEST_P(Anchos, se_leen_del_registro_de_la_tabla) {
    const CasoAnchos& c = GetParam();
    prueba::CarpetaTemporal carpeta;
    const QString ruta = carpeta.archivo(QStringLiteral("CONSULTASLEN.QVX"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.contenido);
    f.close();
    QList<double> leidos;
    ASSERT_NO_THROW(leidos = lookup::LeerAnchos(ruta, QString::fromUtf8(c.tabla)));
    EXPECT_EQ(leidos, c.anchos);
}

INSTANTIATE_TEST_SUITE_P(
    LeerAnchos, Anchos,
    ::testing::Values(
        CasoAnchos{"el_primer_registro_de_la_tabla_en_cualquier_caso",
                   "\"OTRA\",\"1|\"\r\n\"T\",\"1440|2895|900|\"\r\n\"t\",\"5|\"\r\n",
                   " t ",
                   {1440, 2895, 900}},
        CasoAnchos{"la_lista_termina_en_su_ultima_barra", "\"T\",\"600|750\"\r\n", "T", {600}},
        CasoAnchos{"un_texto_que_no_es_numero_es_cero", "\"T\",\"abc|600|\"\r\n", "T", {0, 600}},
        CasoAnchos{"sin_registro_nada", "\"OTRA\",\"600|\"\r\n", "T", {}},
        // A width too large to read made the reading raise, so the window applied none
        // of the widths before it.
        CasoAnchos{"ancho_demasiado_grande_corta_la_lista", "\"T\",\"600|99999999999999999999|750|\"\r\n", "T", {600}},
        // Widths a column cannot have end the list where they appear.
        CasoAnchos{"ancho_negativo_corta_la_lista", "\"T\",\"600|-30|750|\"\r\n", "T", {600}},
        CasoAnchos{"ancho_mayor_que_el_maximo_corta_la_lista", "\"T\",\"600|1000001|750|\"\r\n", "T", {600}},
        CasoAnchos{"el_maximo_se_acepta", "\"T\",\"1000000|\"\r\n", "T", {1000000}}),
    prueba::PorNombre());

// Saving one table's widths keeps every other record as it was, in its place, and the
// saved widths read back the same.
TEST(GrabarAnchos, reemplaza_el_registro_de_la_tabla_y_conserva_los_demas) {
    prueba::CarpetaTemporal carpeta;
    const QString ruta = carpeta.archivo(QStringLiteral("CONSULTASLEN.QVX"));
    base::EscribirLinea(ruta, QStringLiteral("\"OTRA, CON COMA\",\"1440|2895|\""), false);
    base::EscribirLinea(ruta, QStringLiteral("\"t\",\"600|\""), true);
    base::EscribirLinea(ruta, QStringLiteral("\"ÚLTIMA\",\"900|\""), true);
    lookup::GrabarAnchos(ruta, QStringLiteral("T"), {1500, 0, 3000});
    EXPECT_EQ(lookup::LeerAnchos(ruta, QStringLiteral("T")), (QList<double>{1500, 0, 3000}));
    EXPECT_EQ(lookup::LeerAnchos(ruta, QStringLiteral("OTRA, CON COMA")), (QList<double>{1440, 2895}));
    EXPECT_EQ(lookup::LeerAnchos(ruta, QStringLiteral("última")), (QList<double>{900}));
    EXPECT_EQ(base::LeerLineas(ruta), (QStringList{"\"OTRA, CON COMA\",\"1440|2895|\"",
                                                   QStringLiteral("\"ÚLTIMA\",\"900|\""), "\"T\",\"1500|0|3000|\""}));
}

}  // namespace
