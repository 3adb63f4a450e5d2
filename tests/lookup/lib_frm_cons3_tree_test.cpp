// The tree lookup window over the test database: the tree by code prefixes and the
// family tree, the typing search, ticks six levels down, Accept by CampoDevuelto, the
// F5 text; one test drives it only with real key events.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include "lookup/lib_frm_cons3_tree.h"
#include "tests/lookup/entorno_consulta.h"

namespace {

using prueba::guion;

// Fixture for the tree window; EntornoConsulta supplies the test database `base` and the scripted
// operator read through guion(), and each test builds its own window `v`.
class Arbol : public prueba::EntornoConsulta {
  protected:
    // SQL is set before Form_Load because Form_Load builds the tree from it and may rewrite it, as
    // the family test shows.
    void Abrir(const QString& sql) {
        v.SQL = sql;
        v.Form_Load();
    }
    // Nodes are keyed "A" plus their code, and the parent's key is read from column 0 at
    // Qt::UserRole + 1. For example, Padre("11") finds "A11" and gives "A1". An absent node or a
    // top-level node gives "(ninguno)".
    QString Padre(const QString& codigo) const {
        const QTreeWidgetItem* n = v.Nodo(QStringLiteral("A") + codigo);
        return n && n->parent() ? n->parent()->data(0, Qt::UserRole + 1).toString() : QStringLiteral("(ninguno)");
    }
    Lib_FrmCons3Tree v;
};

// Each code hangs from the node of the longest earlier code that is its prefix, so "111" goes
// under "A11" and not "A1". A code with no such prefix goes under the root, whose key is "A".
TEST_F(Arbol, codigos_por_prefijo_cuelgan_del_mas_largo) {
    Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"));
    EXPECT_EQ(Padre(QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_EQ(Padre(QStringLiteral("11")), QStringLiteral("A1"));
    EXPECT_EQ(Padre(QStringLiteral("111")), QStringLiteral("A11"));
    EXPECT_EQ(Padre(QStringLiteral("12")), QStringLiteral("A1"));
    EXPECT_EQ(Padre(QStringLiteral("2")), QStringLiteral("A"));
    // A node's label is the code and the description joined by " - ".
    EXPECT_EQ(v.Nodo(QStringLiteral("A111"))->text(0), QStringLiteral("111 - CAJA CHICA"));
    // The root is the only top-level item, with a fixed label, and it is already expanded after
    // loading.
    EXPECT_EQ(v.TreeV->topLevelItem(0)->text(0), QStringLiteral("Consulta..."));
    EXPECT_TRUE(v.TreeV->topLevelItem(0)->isExpanded());
}

// The family query is recognised and rewritten so that each row finds its own parent. A repeated
// code keeps only its first row and shows no message.
TEST_F(Arbol, familias_por_su_padre_y_la_repetida_queda_fuera_sin_mensaje) {
    // Families without a primary key, so that a code can repeat.
    base.Ejecutar(QStringLiteral(
        "DROP TABLE V_TA_FAMILIAS; CREATE TABLE V_TA_FAMILIAS (IdFamilia VARCHAR(20) COLLATE NOCASE, Descripcion VARCHAR(100));"
        "INSERT INTO V_TA_FAMILIAS VALUES ('1', 'ALIMENTOS'); INSERT INTO V_TA_FAMILIAS VALUES ('11', 'LACTEOS');"
        "INSERT INTO V_TA_FAMILIAS VALUES ('11', 'OTRA'); INSERT INTO V_TA_FAMILIAS VALUES ('2', 'BEBIDAS');"));
    Abrir(QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS"));
    // Only the start of the rewritten query is pinned: TOP 100 PERCENT and the first subquery.
    EXPECT_TRUE(v.SQL.startsWith(
        QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia")));
    // The second '11' row ('OTRA') adds no node, so the nodes are the root plus three.
    EXPECT_EQ(v.NodosEnOrden().size(), 4);  // root, 1, 11, 2
    EXPECT_EQ(Padre(QStringLiteral("11")), QStringLiteral("A1"));
    EXPECT_EQ(v.Nodo(QStringLiteral("A11"))->text(0), QStringLiteral("11 - LACTEOS"));
    // An empty list of calls means no dialog reached the scripted operator.
    EXPECT_TRUE(guion().llamadas.isEmpty());
}

// Every change of the search text moves the current item at once. "caja c" matches a description
// regardless of case, and "12" matches a code exactly rather than its parent "1".
TEST_F(Arbol, tipear_co_selecciona_la_raiz_y_codigo_o_descripcion_un_nodo) {
    Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"));
    v.CmbSearch->setText(QStringLiteral("caja c"));
    EXPECT_EQ(v.TreeV->currentItem(), v.Nodo(QStringLiteral("A111")));
    v.CmbSearch->setText(QStringLiteral("co"));
    EXPECT_EQ(v.TreeV->currentItem(), v.TreeV->topLevelItem(0));
    v.CmbSearch->setText(QStringLiteral("12"));
    EXPECT_EQ(v.TreeV->currentItem(), v.Nodo(QStringLiteral("A12")));
}

TEST_F(Arbol, marcar_llega_seis_niveles_abajo_y_desmarcar_igual) {
    base.Ejecutar(QStringLiteral(
        "CREATE TABLE NIVELES (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(10));"
        "INSERT INTO NIVELES VALUES ('1','a'),('12','b'),('123','c'),('1234','d'),('12345','e'),('123456','f'),"
        "('1234567','g'),('12345678','h');"));
    // CheckBoxes must be set before loading so that the items are created with check states.
    v.CheckBoxes = true;
    Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM NIVELES"));
    // Checking "A1" spreads down through six levels, to "A1234567", and stops before the seventh
    // ("A12345678"). Unchecking spreads to the same depth.
    v.Nodo(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
    for (const char* c : {"A12", "A123", "A1234", "A12345", "A123456", "A1234567"})
        EXPECT_EQ(v.Nodo(QString::fromLatin1(c))->checkState(0), Qt::Checked) << c;
    EXPECT_EQ(v.Nodo(QStringLiteral("A12345678"))->checkState(0), Qt::Unchecked);
    v.Nodo(QStringLiteral("A1"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(v.Nodo(QStringLiteral("A1234567"))->checkState(0), Qt::Unchecked);
    v.Nodo(QStringLiteral("A123"))->setCheckState(0, Qt::Checked);
    // The returned field is named in lower case. Accept collects the checked nodes in tree order:
    // "A123" and its five descendants, down to "A12345678", which is six values starting with
    // "123".
    v.CampoDevuelto = QStringLiteral("codigo");
    v.CmdAceptar_Click();
    // ASSERT stops the test here so that a null Valores is never dereferenced below.
    ASSERT_TRUE(v.Valores);
    EXPECT_EQ(v.Valores->size(), 6);  // 123 and its five descendants, in order
    EXPECT_EQ(base::CStr(v.Valores->at(0)), QStringLiteral("123"));
}

// One Accept case. `nombre` names the generated test, `campo` is CampoDevuelto, `codigo` picks the
// node, and `esperado` is the text expected in ValorDevuelto.
struct CasoAceptar {
    const char* nombre;
    const char* campo;
    const char* codigo;
    const char* esperado;
};
// Makes gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoAceptar& c, std::ostream* os) { *os << c.nombre; }

class AceptarArbol : public Arbol, public ::testing::WithParamInterface<CasoAceptar> {};

TEST_P(AceptarArbol, el_codigo_elegido_se_busca_en_su_tabla) {
    const CasoAceptar& c = GetParam();
    base.Ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('CC1', 'NO ES ESTA');"
                       "INSERT INTO MA_CUENTAS VALUES ('9', 'SOLO CUENTA');"
                       "INSERT INTO MA_CUENTAS VALUES ('8', 'SIN CENTRO');"));
    v.CampoDevuelto = QString::fromUtf8(c.campo);
    // It starts as "previo" so that a field Accept does not handle shows up as an unchanged value.
    v.ValorDevuelto = QStringLiteral("previo");
    Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"));
    // Selecting the node stands for the user's choice, which Accept reads from the current item.
    v.TreeV->setCurrentItem(v.Nodo(QStringLiteral("A") + QString::fromUtf8(c.codigo)));
    v.CmdAceptar_Click();
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QString::fromUtf8(c.esperado));
}

// CODIGO returns the chosen code. IDFAMILIA is matched in any case and gives "" for "9", which is
// no family, and "11" for an existing family. DESCRIPCION leaves "previo" untouched.
INSTANTIATE_TEST_SUITE_P(Arbol, AceptarArbol,
                         ::testing::Values(CasoAceptar{"codigo_primero_en_centros_de_costo", "CODIGO", "CC1", "CC1"},
                                           CasoAceptar{"codigo_solo_en_cuentas", "CODIGO", "9", "9"},
                                           CasoAceptar{"familia_inexistente_da_vacio", "IDFAMILIA", "9", ""},
                                           CasoAceptar{"familia_existente", "idfamilia", "11", "11"},
                                           CasoAceptar{"otro_campo_no_cambia_el_valor", "DESCRIPCION", "9", "previo"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The only "77" lives in a table of the test's own, so Accept with CODIGO finds it nowhere and
// clears the value to empty.
TEST_F(Arbol, codigo_en_ninguna_tabla_da_vacio) {
    base.Ejecutar(QStringLiteral(
        "CREATE TABLE OTROS (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(10)); INSERT INTO OTROS VALUES ('77', 'x');"));
    v.CampoDevuelto = QStringLiteral("CODIGO");
    Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM OTROS"));
    v.TreeV->setCurrentItem(v.Nodo(QStringLiteral("A77")));
    v.CmdAceptar_Click();
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QString());
}

TEST_F(Arbol, f5_agrega_la_condicion_de_descripcion_antes_del_orden) {
    base.Ejecutar(QStringLiteral(
        "CREATE TABLE TT (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(20)); INSERT INTO TT VALUES ('1', 'mesa ratona'), ('2', 'silla');"));
    Abrir(QStringLiteral("SELECT TOP 1000 CODIGO,DESCRIPCION FROM TT ORDER BY DESCRIPCION "));
    v.CmbSearch->setText(QStringLiteral("mesa"));
    // Recording starts here, so the first statement recorded is the one BusquedaF5 sent.
    ado::RegistroSentencias::Iniciar();
    // F5 puts " where Descripcion like '%text%'" before ORDER BY, which leaves two blanks after
    // TT. It then reloads, leaving the root plus the one matching row.
    v.BusquedaF5();
    EXPECT_EQ(v.SQL,
              QStringLiteral(
                  "SELECT TOP 1000 CODIGO,DESCRIPCION FROM TT  where Descripcion like '%mesa%' ORDER BY DESCRIPCION "));
    EXPECT_EQ(Enviadas().value(0), v.SQL);
    EXPECT_EQ(v.NodosEnOrden().size(), 2);
    // Once the query has a WHERE, the next condition is joined with " and ", and the quote in the
    // text is doubled.
    v.CmbSearch->setText(QStringLiteral("d'a"));
    v.BusquedaF5();
    EXPECT_TRUE(v.SQL.contains(QStringLiteral(" and Descripcion like '%d''a%' ORDER BY")));
}

// Cancel empties ValorDevuelto and sets Valores and CmpsDevueltos to null. CmpsDevueltos is given
// a collection first so that its release can be seen.
TEST_F(Arbol, cancelar_deja_valor_vacio_y_libera) {
    v.ValorDevuelto = QStringLiteral("x");
    v.CmpsDevueltos = NuevaColeccion();
    Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS"));
    v.CmdCancelar_Click();
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QString());
    EXPECT_EQ(v.Valores, nullptr);
    EXPECT_EQ(v.CmpsDevueltos, nullptr);
}

// Only real key events: typing finds the node, Down goes to the tree, Alt+A accepts.
TEST_F(Arbol, con_teclas_reales_busca_y_acepta) {
    // Form_Load is never called here: showing the window loads the tree from SQL.
    v.CampoDevuelto = QStringLiteral("IDFAMILIA");
    v.SQL = QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS");
    v.show();
    v.activateWindow();
    // Key events only reach the focused widget once the window is active, so the test waits for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.CmbSearch->setFocus();
    QTest::keyClicks(v.CmbSearch, QStringLiteral("lac"));
    EXPECT_EQ(v.TreeV->currentItem(), v.Nodo(QStringLiteral("A11")));
    // Down in the search box moves the focus into the tree.
    QTest::keyClick(v.CmbSearch, Qt::Key_Down);
    EXPECT_TRUE(v.TreeV->hasFocus());
    // Alt+A is the Accept button's mnemonic. Accepting hides the window, which is what the wait
    // below detects.
    QTest::keyClick(&v, Qt::Key_A, Qt::AltModifier);
    // A mnemonic clicks its button after the button's press animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }, 2000));
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QStringLiteral("11"));
}

}  // namespace
