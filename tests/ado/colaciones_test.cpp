// The two collations the schema declares, as the program's connections define them:
// NOCASE compares text like the suite's server (no case, no trailing blanks), RTRIM
// compares dates as moments; texts in the stored ISO form are decided by their bytes,
// and the result must be the same as reading them as dates.
#include <gtest/gtest.h>
#include "tests/common/nombre_de_caso.h"
#include "ado/sqlite/base_sqlite.h"
#include "tests/common/carpeta_temporal.h"

namespace {

struct Caso {
    const char* nombre;
    const char* colacion;
    const char* a;
    const char* b;
    int orden;  // -1 a before b, 0 equal, 1 a after b
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const Caso kCasos[] = {
    {"texto_sin_mayusculas", "NOCASE", "rm", "RM", 0},
    {"texto_sin_blancos_finales", "NOCASE", "RM  ", "rm", 0},
    {"texto_acentuado_sin_mayusculas", "NOCASE", "Ñandú", "ñANDÚ ", 0},
    {"texto_en_orden", "NOCASE", "ra", "RM", -1},
    {"fecha_sola_es_su_medianoche", "RTRIM", "2015-03-31", "2015-03-31 00:00:00", 0},
    {"hora_despues_de_la_medianoche", "RTRIM", "2015-03-31 00:00:01", "2015-03-31", 1},
    {"dia_anterior_a_ultima_hora", "RTRIM", "2015-02-28 23:59:59", "2015-03-01", -1},
    {"misma_forma_por_bytes", "RTRIM", "2015-03-01 10:00:00", "2015-03-01 09:59:59", 1},
    {"dia_mes_anio_como_momento", "RTRIM", "31/03/2015", "2015-03-31 00:00:00", 0},
    {"fecha_invalida_despues_de_las_validas", "RTRIM", "2015-02-30", "2099-12-31", 1},
    {"bisiesto_valido", "RTRIM", "2016-02-29", "2016-03-01", -1},
};

class Colaciones : public ::testing::TestWithParam<Caso> {};

TEST_P(Colaciones, ordenan_como_el_servidor) {
    const Caso& c = GetParam();
    prueba::CarpetaTemporal dir;
    int rc = 0;
    QString mensaje;
    auto base = ado::sqlite::AbrirBase(dir.archivo(QStringLiteral("c.sqlite")), true, rc, mensaje);
    ASSERT_TRUE(base) << mensaje.toStdString();
    const std::string sql = std::string("SELECT CASE WHEN ?1 < ?2 COLLATE ") + c.colacion +
                            " THEN -1 WHEN ?1 = ?2 COLLATE " + c.colacion + " THEN 0 ELSE 1 END";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base->db(), sql.c_str(), -1, &st, nullptr), SQLITE_OK);
    ado::sqlite::Sentencia dueno(base, st);
    sqlite3_bind_text(st, 1, c.a, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, c.b, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), c.orden);
}

INSTANTIATE_TEST_SUITE_P(NocaseYRtrim, Colaciones, ::testing::ValuesIn(kCasos), prueba::PorNombre());

}  // namespace
