// BuscaArticulo on a real SQLite company database: the eight lookups as the suite's
// server receives them, which of them finds a code, and the quoting of the code.
#include <gtest/gtest.h>
#include "ado/registro_sentencias.h"
#include "articles/core/busca_articulo.h"
#include "data/global.h"
#include "tests/common/base_prueba.h"
#include "tests/common/impresion.h"

namespace {

QString k(const QString& codigo) { return codigo.rightJustified(25, QLatin1Char(' ')); }

// The eight texts for the right-aligned code `cod`, as the lookup sends them.
QStringList consultas(const QString& cod) {
    const QString c = QLatin1Char('\'') + cod + QLatin1Char('\'');
    const QString primera = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + c;
    QStringList r{
        primera, QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ") + c,
        QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                       "WHERE CODIGOBARRADUN = ") +
            c};
    for (int i = 1; i <= 4; ++i)
        r << QStringLiteral(
                 "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB%1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE "
                 "CODIGOBARRA%1 = ")
                     .arg(i) +
                 c;
    r << primera;
    return r;
}

struct Caso {
    const char* nombre;
    const char* codigo;
    bool encontrado;
    int consultas;  // how many lookups were sent
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class BuscaArticuloEnBase : public ::testing::TestWithParam<Caso> {
  protected:
    BuscaArticuloEnBase() {
        base.Ejecutar(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, CODIGOBARRA3, CODIGOBARRADUN, "
                           "IdUnidad) VALUES ('XK-901', 'CAJA', '%1', '%2', '   1')")
                .arg(k(QStringLiteral("500")), k(QStringLiteral("DUN-1"))));
        DBMain().OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(DBMain().gOpenFlag);
        ado::RegistroSentencias::Iniciar();
    }
    ~BuscaArticuloEnBase() override { ado::RegistroSentencias::Detener(); }

    prueba::BaseDePrueba base{{"articulos.sql"}};
};

TEST_P(BuscaArticuloEnBase, consulta_en_orden_hasta_la_primera_fila) {
    const QString codigo = QString::fromUtf8(GetParam().codigo);
    EXPECT_EQ(BuscaArticulo(DBMain(), codigo), GetParam().encontrado);
    const QStringList esperadas = consultas(k(codigo).left(25).replace(QLatin1Char('\''), QStringLiteral("''")));
    EXPECT_EQ(ado::RegistroSentencias::Sentencias(), esperadas.mid(0, GetParam().consultas));
}

const Caso kCasos[] = {
    {"identificador_generado_primera_consulta", "123", true, 1},
    {"identificador_ya_alineado", "                      123", true, 1},
    {"barra_de_bulto_tercera_consulta", "DUN-1", true, 3},
    {"barra_alternativa_3_sexta_consulta", "500", true, 6},
    // Barcodes are stored as typed: "124" without its blanks is not the aligned form.
    {"barra_guardada_sin_blancos_no_coincide", "124", false, 8},
    {"codigo_inexistente_ocho_consultas_la_primera_dos_veces", "999999", false, 8},
    {"apostrofo_duplicado_en_el_literal", "O'1", false, 8},
    // Longer than the columns: the first 25 characters are compared.
    {"codigo_largo_se_corta_a_25", "1234567890123456789012345678", false, 8},
};

INSTANTIATE_TEST_SUITE_P(Casos, BuscaArticuloEnBase, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
