// The month queries of the exports, as the program sends them, search an index of the
// company file instead of reading the whole table (EXPLAIN QUERY PLAN through the
// provider, so the plan is the one of the translated statement).
#include <gtest/gtest.h>
#include "tests/common/nombre_de_caso.h"
#include "ado/connection.h"
#include "ado/recordset.h"
#include "tests/common/base_prueba.h"

namespace {

struct Caso {
    const char* nombre;
    const char* sql;
    const char* tabla;
    const char* indice;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const Caso kCasos[] = {
    {"remitos_de_un_talonario_en_el_mes",
     "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' AND "
     "SUBSTRING(IDCOMPROBANTE,1,4)='0001' AND  (FECHA >= '01/03/2015' AND FECHA <= '31/03/2015') order by "
     "IDCOMPROBANTE DESC",
     "V_MV_CPTE", "IX_V_MV_CPTE_SUCURSAL"},
    {"compras_del_mes",
     "SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= '01/03/2015' AND FECHA <= '31/03/2015' AND "
     "abs(LIVA_TOTAL)>0.01 order by fecha",
     "LIBROIVACOMPRAS", "IX_LIBROIVACOMPRAS"},
};

class PlanDeConsulta : public ::testing::TestWithParam<Caso> {};

TEST_P(PlanDeConsulta, busca_por_indice_sin_recorrer_la_tabla) {
    const Caso& c = GetParam();
    prueba::BaseDePrueba base({}, true);
    ado::Connection cn;
    cn.Open(base.cadena());
    ado::Recordset rs;
    rs.Open(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(c.sql), cn);
    QStringList plan;
    for (; !rs.EOF_(); rs.MoveNext()) plan << rs(QStringLiteral("detail")).toString();
    const QString texto = plan.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("SEARCH %1 USING INDEX %2 (").arg(QString::fromUtf8(c.tabla), QString::fromUtf8(c.indice))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("SCAN ") + QString::fromUtf8(c.tabla))) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Exportaciones, PlanDeConsulta, ::testing::ValuesIn(kCasos), prueba::PorNombre());

}  // namespace
