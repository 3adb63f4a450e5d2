// Loops of statements that differ only in their literals, run in a row on one connection
// (where the sqlite provider serves them through a template, ado/sqlite/plantillas.h),
// give what each statement gives as the first one of a new connection, which runs it as
// written: columns, rows and values, or the same error. The literals change value and
// also form: a prefix with a letter (compared without case, not by bytes), a date text
// where a text that is no date stood (then converted for the date column), another month,
// a literal in the result columns or copied by the translation (TOP ... PERCENT).
#include <gtest/gtest.h>
#include <vector>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/sqlite/plantillas.h"
#include "base/error.h"
#include "tests/common/base_prueba.h"
#include "tests/common/nombre_de_caso.h"
#include "tests/common/primer_valor.h"

namespace {

const char* kDatos =
    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA) VALUES ('RM', 'AB0100000001R', '2015-03-20 00:00:00');"
    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA) VALUES ('RM', '000200000041r', '2015-04-01 00:00:00');"
    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA) VALUES ('FA', '000100000007A', '2015-03-10 00:00:00');"
    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, Observaciones) VALUES ('FA', '000100000008A', "
    "'2015-03-11 00:00:00', 'O''Brien');";

struct Vuelta {
    const char* nombre;
    std::vector<const char*> sentencias;  // run in this order
    int usos;                             // of a template, at least, in the first round
};
void PrintTo(const Vuelta& v, std::ostream* os) { *os << v.nombre; }

#define REMITOS(SUC, DESDE, HASTA)                                                           \
    "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' AND "       \
    "SUBSTRING(IDCOMPROBANTE,1,4)='" SUC "' AND  (FECHA >= '" DESDE "' AND FECHA <= '" HASTA \
    "') order "                                                                              \
    "by IDCOMPROBANTE DESC"

const Vuelta kVueltas[] = {
    // the export's loop over the books of a month, then of another month; 'ab01' has
    // letters: compared without case it finds AB01, by bytes it would not
    {"talonarios_de_dos_meses",
     {REMITOS("0001", "01/03/2015", "31/03/2015"), REMITOS("0002", "01/03/2015", "31/03/2015"),
      REMITOS("0003", "01/03/2015", "31/03/2015"), REMITOS("ab01", "01/03/2015", "31/03/2015"),
      REMITOS("000", "01/03/2015", "31/03/2015"), REMITOS("0001", "01/03/2015", "31/03/2015"),
      REMITOS("0001", "01/04/2015", "30/04/2015"), REMITOS("0002", "01/04/2015", "30/04/2015"),
      REMITOS("0002", "1/4/2015", "30/4/2015")},
     4},
    // a text that is no date, then date texts, where the column is a date
    {"fecha_donde_habia_otro_texto",
     {"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FECHA <= 'zz' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FECHA <= 'zy' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FECHA <= '15/03/2015' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FECHA <= '2015-03-02' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FECHA <= '2' ORDER BY id"},
     1},
    {"lista_like_y_between",
     {"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('RM', 'FA') AND IDCOMPROBANTE LIKE '0001%' AND "
      "IDCOMPROBANTE BETWEEN '0001' AND '0002' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('FA', 'XX') AND IDCOMPROBANTE LIKE '0002%' AND "
      "IDCOMPROBANTE BETWEEN '0002' AND '0003' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('rm', 'Fa') AND IDCOMPROBANTE LIKE '0001%' AND "
      "IDCOMPROBANTE BETWEEN '0000' AND '0009' ORDER BY id",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('RM ', '') AND IDCOMPROBANTE LIKE '%' AND "
      "IDCOMPROBANTE BETWEEN '' AND 'z' ORDER BY id"},
     2},
    // quotes inside, N prefixes, blanks at the end (the server's comparison ignores them)
    {"comillas_y_prefijo_n",
     {"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = N'FA' AND Observaciones = 'O''Brien'",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = N'fa ' AND Observaciones = 'o''brien  '",
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = N'RM' AND Observaciones = ''''"},
     2},
    // quotes inside comments and bracketed or quoted names are no literals
    {"comillas_en_comentarios_y_nombres",
     {"SELECT IDCOMPROBANTE AS [it's], /* don't */ TC FROM V_MV_CPTE WHERE TC = 'RM' -- it's\n ORDER BY id",
      "SELECT IDCOMPROBANTE AS [it's], /* don't */ TC FROM V_MV_CPTE WHERE TC = 'FA' -- it's\n ORDER BY id",
      "SELECT IDCOMPROBANTE AS [it's], /* don't */ TC FROM V_MV_CPTE WHERE TC = 'rm' -- it's\n ORDER BY id",
      "SELECT IDCOMPROBANTE AS \"a'b\", TC FROM V_MV_CPTE WHERE TC = 'RM' ORDER BY id",
      "SELECT IDCOMPROBANTE AS \"a'b\", TC FROM V_MV_CPTE WHERE TC = 'FA' ORDER BY id"},
     2},
    // literals where a value is not all they are: a result column's name, a count
    // copied into the translation, a subquery's result column
    {"literal_en_las_columnas",
     {"SELECT 'uno', IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'RM' ORDER BY id",
      "SELECT 'dos', IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'RM' ORDER BY id",
      "SELECT 'dos', IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'FA' ORDER BY id"},
     0},
    {"top_por_ciento",
     {"SELECT TOP 50 PERCENT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'RM' ORDER BY IDCOMPROBANTE",
      "SELECT TOP 50 PERCENT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'FA' ORDER BY IDCOMPROBANTE",
      "SELECT TOP 50 PERCENT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'XX' ORDER BY IDCOMPROBANTE"},
     0},
    {"subconsulta_en_las_columnas",
     {"SELECT (SELECT COUNT(*) FROM V_MV_CPTE b WHERE b.TC = 'FA'), IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'FA'",
      "SELECT (SELECT COUNT(*) FROM V_MV_CPTE b WHERE b.TC = 'RM'), IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'FA'",
      "SELECT (SELECT COUNT(*) FROM V_MV_CPTE b WHERE b.TC = 'RM'), IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'RM'"},
     1},
    // the table's lookups in a subquery of FROM and of WHERE
    {"subconsultas_en_origen_y_condicion",
     {"SELECT x.IDCOMPROBANTE FROM (SELECT * FROM V_MV_CPTE WHERE TC = 'FA') x WHERE x.IDCOMPROBANTE IN "
      "(SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE Observaciones = 'O''Brien')",
      "SELECT x.IDCOMPROBANTE FROM (SELECT * FROM V_MV_CPTE WHERE TC = 'RM') x WHERE x.IDCOMPROBANTE IN "
      "(SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE Observaciones = 'O''Brien')",
      "SELECT x.IDCOMPROBANTE FROM (SELECT * FROM V_MV_CPTE WHERE TC = 'FA') x WHERE x.IDCOMPROBANTE IN "
      "(SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE Observaciones = 'nadie')"},
     2},
    // statements SQLite refuses say the same
    {"errores",
     {"SELECT NoHay FROM V_MV_CPTE WHERE TC = 'RM'", "SELECT NoHay FROM V_MV_CPTE WHERE TC = 'FA'",
      "SELECT * FROM V_MV_CPTE WHERE TC = 'RM' AND", "SELECT * FROM V_MV_CPTE WHERE TC = 'FA' AND"},
     0},
};

class Plantillas : public ::testing::TestWithParam<Vuelta> {};

TEST_P(Plantillas, cada_sentencia_da_lo_que_da_escrita) {
    const Vuelta& v = GetParam();
    prueba::BaseDePrueba base({}, /*demo*/ true);
    base.Ejecutar(QString::fromUtf8(kDatos));
    std::vector<std::string> esperado;
    for (const char* s : v.sentencias) {
        ado::Connection nueva;
        nueva.Open(base.cadena());
        esperado.push_back(prueba::TodoComoTexto(nueva, QString::fromUtf8(s), true).toStdString());
    }
    ado::Connection cn;
    cn.Open(base.cadena());
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const long antes = ado::sqlite::UsosDePlantillas();
        for (size_t i = 0; i < v.sentencias.size(); ++i)
            EXPECT_EQ(prueba::TodoComoTexto(cn, QString::fromUtf8(v.sentencias[i]), vuelta == 0).toStdString(),
                      esperado[i])
                << v.sentencias[i] << " (vuelta " << vuelta << ")";
        if (vuelta == 0) {
            EXPECT_GE(ado::sqlite::UsosDePlantillas() - antes, v.usos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vueltas, Plantillas, ::testing::ValuesIn(kVueltas), prueba::PorNombre());

// One template serves a book loop whatever its length: the books after the second one
// each run through it.
TEST(PlantillasDeLaExportacion, un_mes_de_muchos_talonarios_usa_una_plantilla) {
    prueba::BaseDePrueba base({}, /*demo*/ true);
    ado::Connection cn;
    cn.Open(base.cadena());
    const long antes = ado::sqlite::UsosDePlantillas();
    int conFilas = 0;
    for (int libro = 1; libro <= 40; ++libro) {
        const QString sql = QStringLiteral(REMITOS("%1", "01/03/2015", "31/03/2015"))
                                .arg(QStringLiteral("%1").arg(libro, 4, 10, QLatin1Char('0')));
        ado::Recordset rs;
        rs.Open(sql, cn);
        conFilas += rs.EOF_() ? 0 : 1;
    }
    EXPECT_EQ(conFilas, 2);  // books 1 and 2 have remitos in March
    EXPECT_EQ(ado::sqlite::UsosDePlantillas() - antes, 39);
}

}  // namespace
