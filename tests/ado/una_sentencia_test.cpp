// A recordset opens exactly one statement: a text that carries a second one after the
// first (with or without ";") is refused with the server's syntax error and nothing of
// it runs, whatever the second statement would have done to the data.
#include <gtest/gtest.h>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "tests/common/base_prueba.h"
#include "tests/common/nombre_de_caso.h"

namespace {

struct CasoFuente {
    const char* nombre;
    const char* fuente;   // the recordset's source
    const char* rechazo;  // the description of the refusal; nullptr: it opens
    long filasLeidas;     // when it opens
};

void PrintTo(const CasoFuente& c, std::ostream* os) { *os << c.nombre << ": " << c.fuente; }

long contar(ado::Connection& cn, const char* sql) {
    ado::Recordset rs;
    rs.Open(QString::fromUtf8(sql), cn);
    return static_cast<long>(rs.Fields(0).Value().toDouble());
}

class FuenteDeRecordset : public ::testing::TestWithParam<CasoFuente> {};

TEST_P(FuenteDeRecordset, abre_una_sentencia_y_rechaza_la_segunda_sin_correrla) {
    const CasoFuente& c = GetParam();
    prueba::BaseDePrueba base({}, /*demo*/ true);
    ado::Connection cn;
    cn.Open(base.cadena());
    const long articulos = contar(cn, "SELECT COUNT(*) FROM V_MA_ARTICULOS");
    const long familias = contar(cn, "SELECT COUNT(*) FROM V_TA_FAMILIAS");
    ASSERT_GT(articulos, 0);

    ado::Recordset rs;
    if (c.rechazo) {
        try {
            rs.Open(QString::fromUtf8(c.fuente), cn);
            FAIL() << "se abrió";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.Description.toStdString(), c.rechazo);
            ASSERT_EQ(cn.errors().Count(), 1);
            EXPECT_EQ(cn.errors().Item(0).NativeError, 102);
        }
    } else {
        rs.Open(QString::fromUtf8(c.fuente), cn);
        long filas = 0;
        for (; !rs.EOF_(); rs.MoveNext()) ++filas;
        EXPECT_EQ(filas, c.filasLeidas);
    }
    EXPECT_EQ(contar(cn, "SELECT COUNT(*) FROM V_MA_ARTICULOS"), articulos);
    EXPECT_EQ(contar(cn, "SELECT COUNT(*) FROM V_TA_FAMILIAS"), familias);
    EXPECT_EQ(contar(cn, "SELECT COUNT(*) FROM V_TA_RUBROS WHERE 1 = 0"), 0);  // the table is still there
}

INSTANTIATE_TEST_SUITE_P(
    Sqlite, FuenteDeRecordset,
    ::testing::Values(
        CasoFuente{"borrado_tras_punto_y_coma", "SELECT * FROM V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS",
                   "near \"DELETE\": syntax error", 0},
        CasoFuente{"borrado_sin_punto_y_coma", "SELECT * FROM V_TA_FAMILIAS DELETE FROM V_MA_ARTICULOS",
                   "near \"DELETE\": syntax error", 0},
        CasoFuente{"tabla_borrada", "SELECT TOP 1000 * FROM V_TA_FAMILIAS;DROP TABLE V_TA_RUBROS ORDER BY 1",
                   "near \"DROP\": syntax error", 0},
        CasoFuente{"insercion_tras_comentario",
                   "SELECT * FROM V_TA_FAMILIAS; /* x */ INSERT INTO V_TA_FAMILIAS (IdFamilia) VALUES ('Z')",
                   "near \"INSERT\": syntax error", 0},
        CasoFuente{"cola_de_punto_y_coma_y_comentarios", "SELECT * FROM V_TA_FAMILIAS ; ; -- fin", nullptr, 5},
        CasoFuente{"punto_y_coma_dentro_de_un_literal",
                   "SELECT * FROM V_TA_FAMILIAS WHERE Descripcion <> 'a; DELETE FROM V_MA_ARTICULOS'", nullptr, 5}),
    prueba::PorNombre());

}  // namespace
