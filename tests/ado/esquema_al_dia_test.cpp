// A statement is translated with the schema as it is when it runs: a table or column
// made by the same connection, inside or outside a transaction, or by another
// connection between two statements, is known by its declared type (here a dd/mm/yyyy
// text inserted into a datetime column, stored as ISO text).
#include <gtest/gtest.h>
#include <functional>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "tests/common/base_prueba.h"
#include "tests/common/impresion.h"
#include "tests/common/nombre_de_caso.h"

namespace {

struct CasoEsquema {
    const char* nombre;
    // Runs on `cn` (already used for a read) and `otra` (another connection on the file).
    std::function<void(ado::Connection& cn, ado::Connection& otra)> cambio;
};
void PrintTo(const CasoEsquema& c, std::ostream* os) { *os << c.nombre; }

const QString kCrear = QStringLiteral("CREATE TABLE NUEVA (A int, F DATETIME)");
const QString kFila = QStringLiteral("INSERT INTO NUEVA (A, F) VALUES (1, '31/03/2015')");
const QString kLeer = QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION");

class EsquemaAlDia : public ::testing::TestWithParam<CasoEsquema> {};

TEST_P(EsquemaAlDia, la_fecha_se_guarda_como_fecha_de_la_columna_nueva) {
    prueba::BaseDePrueba base;
    ado::Connection cn, otra;
    cn.Open(base.cadena());
    otra.Open(base.cadena());
    cn.Execute(kLeer);  // the catalog as it was
    GetParam().cambio(cn, otra);
    cn.Execute(kFila);
    // The stored text: "2015-03-31 00:00:00" when the column was known, the text as
    // written when it was not.
    const base::Variant largo = cn.Execute(QStringLiteral("SELECT LEN(F) FROM NUEVA WHERE A = 1")).Fields(0).Value();
    EXPECT_EQ(largo.toLong(), 19);
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, EsquemaAlDia,
    ::testing::Values(
        CasoEsquema{"tabla_de_la_conexion", [](ado::Connection& cn, ado::Connection&) { cn.Execute(kCrear); }},
        CasoEsquema{"tabla_de_la_conexion_en_su_transaccion",
                    [](ado::Connection& cn, ado::Connection&) {
                        cn.BeginTrans();
                        cn.Execute(kLeer);
                        cn.Execute(kCrear);
                    }},
        CasoEsquema{"columna_agregada_en_una_transaccion",
                    [](ado::Connection& cn, ado::Connection&) {
                        cn.Execute(QStringLiteral("CREATE TABLE NUEVA (A int)"));
                        cn.BeginTrans();
                        cn.Execute(QStringLiteral("SELECT COUNT(*) FROM NUEVA"));
                        cn.Execute(QStringLiteral("ALTER TABLE NUEVA ADD F DATETIME"));
                    }},
        CasoEsquema{"tabla_de_otra_conexion", [](ado::Connection&, ado::Connection& otra) { otra.Execute(kCrear); }},
        CasoEsquema{"tabla_de_otra_conexion_antes_de_la_transaccion",
                    [](ado::Connection& cn, ado::Connection& otra) {
                        cn.BeginTrans();
                        cn.Execute(kLeer);
                        cn.CommitTrans();
                        otra.Execute(kCrear);
                        cn.BeginTrans();
                    }}),
    prueba::PorNombre());

}  // namespace
