// The lookup core apart from any window (the table a query names), and the lookup
// windows reading through the data-access object they are given instead of the
// program-wide one.
#include <gtest/gtest.h>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include "ado/recordset.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lib_frm_cons3_tree.h"
#include "lookup/modelo_consulta.h"
#include "lookup/nucleo_consulta.h"
#include "tests/common/impresion.h"
#include "tests/common/nombre_de_caso.h"
#include "tests/lookup/entorno_consulta.h"

namespace {

struct CasoTabla {
    const char* nombre;
    const char* sql;
    const char* tabla;
};
void PrintTo(const CasoTabla& c, std::ostream* os) { *os << c.nombre; }

class TablaDeConsulta : public ::testing::TestWithParam<CasoTabla> {};

TEST_P(TablaDeConsulta, LaPalabraTrasElPrimerFrom) {
    EXPECT_EQ(lookup::TablaDeConsulta(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().tabla));
}

INSTANTIATE_TEST_SUITE_P(
    Consultas, TablaDeConsulta,
    ::testing::Values(CasoTabla{"con_blanco_final", "SELECT A, B FROM T ORDER BY A ", "T"},
                      CasoTabla{"minusculas", "select * from v_ma_articulos where suspendido = 0 ", "v_ma_articulos"},
                      CasoTabla{"tabla_al_final_sin_blanco", "SELECT * FROM VT_CLIENTES", "VT_CLIENTES"},
                      CasoTabla{"el_primer_from_aunque_haya_subconsulta",
                                "SELECT A, (SELECT TOP 1 X FROM U WHERE X > A) FROM T ", "U"},
                      CasoTabla{"con_esquema_y_alias", "SELECT * FROM dbo.V_TA_FAMILIAS b ORDER BY 1 ",
                                "dbo.V_TA_FAMILIAS"}),
    prueba::PorNombre());

// A second company database, with a row the test database of the environment lacks,
// open on a data-access object of the test's own.
class VentanaSobreSuBase : public prueba::EntornoConsulta {
  protected:
    VentanaSobreSuBase() {
        otra.Ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('9', 'SOLO EN LA OTRA')"));
        otra.Ejecutar(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, Suspendido) "
                           "VALUES ('                       41', 'SOLO EN LA OTRA', 0)"));
        db.gLogErr = otra.carpeta() + QStringLiteral("/errores.log");
        db.OpenServerADODB(false, ado::adUseClient, otra.cadena(), false, false);
        EXPECT_TRUE(db.gOpenFlag);
    }
    prueba::BaseDePrueba otra;
    DB_Dll db;
};

TEST_F(VentanaSobreSuBase, LaGrillaLeeLaBaseQueRecibe) {
    Lib_FrmCons3 v(db, DBMain());
    v.SQL = QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS ");
    v.Form_Load();
    ASSERT_EQ(v.Modelo().rowCount(), 1);
    EXPECT_EQ(v.Modelo().Celda(0, 0), QStringLiteral("SOLO EN LA OTRA"));
    // UsarUDBC reads through the alternate object: here the environment's database.
    Lib_FrmCons3 alterna(db, DBMain());
    alterna.UsarUDBC = true;
    alterna.SQL = QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS ");
    alterna.Form_Load();
    EXPECT_EQ(alterna.Modelo().rowCount(), 5);
}

TEST_F(VentanaSobreSuBase, ElArbolLeeYDevuelveDeLaBaseQueRecibe) {
    Lib_FrmCons3Tree v(db);
    v.SQL = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO");
    v.CampoDevuelto = QStringLiteral("CODIGO");
    v.Form_Load();
    ASSERT_NE(v.Nodo(QStringLiteral("A9")), nullptr);
    EXPECT_EQ(v.Nodo(QStringLiteral("A1")), nullptr);
    // The code is looked up again on accepting: in the same database.
    v.TreeV->setCurrentItem(v.Nodo(QStringLiteral("A9")));
    v.CmdAceptar_Click();
    EXPECT_EQ(v.ValorDevuelto.toString(), QStringLiteral("9"));
}

// The grid's lines from a recordset of articles: the stock columns are found by name in
// any case and position; a query without them gives plain lines, with no failure for
// any row.
struct CasoColumnasStock {
    const char* nombre;
    const char* sql;
    std::vector<int> niveles;  // per line; 0 for a line without colour
};
void PrintTo(const CasoColumnasStock& c, std::ostream* os) { *os << c.nombre; }

class ColumnasStock : public prueba::EntornoConsulta, public ::testing::WithParamInterface<CasoColumnasStock> {
  protected:
    // The lines of `sql` as the grid reads them, with every failure kept.
    std::vector<lookup::FilaConsulta> Leer(const QString& sql, lookup::LecturaFilas lectura) {
        ado::Recordset rs;
        DBMain().AbrirRecordset(sql, rs, &DBMain().gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        EXPECT_NE(rs.State(), ado::adStateClosed);
        auto filas = lookup::FilasDeRecordset(rs, lectura, [this](const base::Error& e) {
            fallas << e.Number;
            return base::Continuar;
        });
        DBMain().CierraRecordset(rs);
        return filas;
    }
    static lookup::LecturaFilas DeArticulos() {
        lookup::LecturaFilas l;
        l.articulos = true;
        l.colorea = true;
        l.niveles = {base::Variant(255), base::Variant(32768), base::Variant(16711680), base::Variant(65535)};
        return l;
    }
    QList<long> fallas;
};

TEST_P(ColumnasStock, cada_linea_con_el_color_de_su_nivel) {
    const CasoColumnasStock& c = GetParam();
    const auto filas = Leer(QString::fromUtf8(c.sql), DeArticulos());
    const QColor colores[] = {QColor(), QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
    ASSERT_EQ(filas.size(), c.niveles.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        EXPECT_EQ(filas[i].color, colores[c.niveles[i]]) << i;
        EXPECT_EQ(filas[i].negrita, c.niveles[i] != 0) << i;
    }
    EXPECT_EQ(filas[2].celdas.first(), QStringLiteral("MESA"));
    EXPECT_TRUE(fallas.isEmpty()) << fallas.size();
}

INSTANTIATE_TEST_SUITE_P(
    Consultas, ColumnasStock,
    ::testing::Values(
        // ABROJO 0/3, ABETO 5/8, MESA 5/2, SILLA 5/5 (reorder point / stock).
        CasoColumnasStock{
            "en_el_orden_de_la_tabla",
            "SELECT DESCRIPCION, PUNTOPEDIDO, Stock FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
            {1, 2, 3, 4}},
        CasoColumnasStock{
            "en_otro_orden_y_otro_caso",
            "SELECT DESCRIPCION, STOCK, IDARTICULO, puntopedido FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
            {1, 2, 3, 4}},
        CasoColumnasStock{
            "el_stock_de_otra_columna_no_cuenta",
            "SELECT DESCRIPCION, PUNTOPEDIDO AS Stock, Stock AS PUNTOPEDIDO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
            {3, 3, 2, 4}},
        CasoColumnasStock{
            "sin_stock",
            "SELECT DESCRIPCION, PUNTOPEDIDO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
            {0, 0, 0, 0}},
        CasoColumnasStock{"sin_ninguna",
                          "SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
                          {0, 0, 0, 0}}),
    prueba::PorNombre());

// The checked lines through the returned column, named in any case; a column the query
// lacks fails each line through the error dialog, as before.
TEST_F(ColumnasStock, marca_por_la_columna_devuelta_en_cualquier_caso) {
    lookup::LecturaFilas l;
    l.campoMarca = QStringLiteral("idarticulo");
    l.marcados = QStringLiteral("|2|4|");
    const QString sql =
        QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO");
    std::vector<bool> marcadas;
    for (const auto& f : Leer(sql, l)) marcadas.push_back(f.marcada);
    EXPECT_EQ(marcadas, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(fallas.isEmpty());

    l.campoMarca = QStringLiteral("CODIGO");
    EXPECT_EQ(Leer(sql, l).size(), 4u);
    EXPECT_EQ(fallas, (QList<long>{3265, 3265, 3265, 3265}));
}

}  // namespace
