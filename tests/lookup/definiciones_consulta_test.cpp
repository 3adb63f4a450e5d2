// Reading consultas.qvx: records built here in the 1202-byte layout.
#include <gtest/gtest.h>
#include <QFile>
#include "lookup/definiciones_consulta.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/lookup/entorno_consulta.h"

namespace {

using prueba::RegistroDefinicion;

struct CasoDefinicion {
    const char* nombre;
    QByteArray contenido;
    const char* tabla;
    bool hallada;
    const char* columnas;
    const char* condicion;
};
void PrintTo(const CasoDefinicion& c, std::ostream* os) { *os << c.nombre; }

class Definicion : public ::testing::TestWithParam<CasoDefinicion> {};

TEST_P(Definicion, se_lee_del_registro) {
    const CasoDefinicion& c = GetParam();
    prueba::CarpetaTemporal carpeta;
    const QString ruta = carpeta.archivo(QStringLiteral("consultas.qvx"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.contenido);
    f.close();
    const auto d = lookup::BuscarDefinicion(ruta, QString::fromUtf8(c.tabla));
    ASSERT_EQ(d.has_value(), c.hallada);
    if (!d) return;
    EXPECT_EQ(d->Columnas, QString::fromUtf8(c.columnas));
    EXPECT_EQ(d->Condicion, QString::fromUtf8(c.condicion));
}

const QByteArray kDos = RegistroDefinicion("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
                        RegistroDefinicion("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|");

INSTANTIATE_TEST_SUITE_P(
    Definiciones, Definicion,
    ::testing::Values(
        CasoDefinicion{"primer_registro", kDos, "V_MA_ARTICULOS", true, "DESCRIPCION,IDARTICULO", ""},
        CasoDefinicion{"otra_caja", kDos, "v_ma_articulos", true, "DESCRIPCION,IDARTICULO", ""},
        CasoDefinicion{"segundo_registro", kDos, " VT_CLIENTES ", true, "RAZON_SOCIAL,CODIGO,CONTACTO", ""},
        CasoDefinicion{"tabla_sin_registro", kDos, "MA_CUENTAS", false, "", ""},
        CasoDefinicion{"caracteres_cero_y_255_fuera",
                       RegistroDefinicion("X", QString(QChar(0)) + "MA_CUENTAS" + QChar(255), "|CODIGO|",
                                          QString(QChar(255)) + "CODIGO > '1'"),
                       "ma_cuentas", true, "CODIGO", "CODIGO > '1'"},
        CasoDefinicion{"campos_vacios_son_todas", RegistroDefinicion("X", "T", ""), "T", true, "*", ""},
        CasoDefinicion{"registro_incompleto_no_se_lee", kDos.left(1202 + 600), "VT_CLIENTES", false, "", ""},
        CasoDefinicion{"archivo_vacio", QByteArray(), "T", false, "", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Definiciones, archivo_inexistente_no_da_definicion) {
    EXPECT_FALSE(lookup::BuscarDefinicion(QStringLiteral("/no/existe/consultas.qvx"), QStringLiteral("T")).has_value());
}

}  // namespace
