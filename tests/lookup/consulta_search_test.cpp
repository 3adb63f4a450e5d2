// The lookup engine end to end with a scripted window: which query each kind of lookup
// shows, the properties the windows receive, the results taken back and the clean-up.
#include <gtest/gtest.h>
#include <QDialog>
#include <QTest>
#include <QTreeWidget>
#include "ado/registro_sentencias.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lib_frm_cons3_tree.h"
#include "base/texto.h"
#include "lookup/modelo_consulta.h"
#include "lookup/mostrar_modal.h"
#include "tests/lookup/entorno_consulta.h"

namespace {

using prueba::guion;
using prueba::RegistroDefinicion;

// What a window received when the engine showed it.
struct Recibido {
    // Set by the scripted display, so a test can tell whether the engine reached the point of
    // showing a window.
    bool mostrada = false;
    bool arbol = false;
    QString SQL;
    // Whether the list window was asked to sort the rows itself. The cases expect this only when
    // the statement it receives has no ORDER BY.
    bool OrdenarPorLwv = false;
    QString CampoBusqueda;
    QString CampoDevuelto;
    QString FiltroInicial;
    bool CheckBoxes = false;
    // True when both Valores and Cantidades were null as the list window was shown.
    bool valoresNulos = false;
};

// Fixture that drives the search engine through ClsCons3 with windows that are never really shown,
// and keeps what they received and what the caller's collection became.
class Motor : public prueba::EntornoConsulta {
  protected:
    // Shows nothing: records the window's properties, then runs `accion` on it.
    void Guionar(std::function<void(QDialog&)> accion = nullptr) {
        // Replaces the modal display for every window the engine opens. The properties are read
        // before `accion` runs, so they are the ones the engine set, not ones the scripted clicks
        // may change.
        lookup::InstalarMostrarModal([this, accion](QDialog& d) {
            recibido.mostrada = true;
            if (auto* g = qobject_cast<Lib_FrmCons3*>(&d)) {
                recibido.SQL = g->SQL;
                recibido.OrdenarPorLwv = g->OrdenarPorLwv;
                recibido.CampoBusqueda = g->CampoBusqueda;
                recibido.CampoDevuelto = g->CampoDevuelto;
                recibido.FiltroInicial = g->FiltroInicial;
                recibido.CheckBoxes = g->CheckBoxes;
                // Checks that the results of an earlier search were released before the window
                // opened.
                recibido.valoresNulos = !g->Valores && !g->Cantidades;
            } else if (auto* t = qobject_cast<Lib_FrmCons3Tree*>(&d)) {
                // The tree window has fewer properties, so only the statement and the returned
                // field are recorded for it.
                recibido.arbol = true;
                recibido.SQL = t->SQL;
                recibido.CampoDevuelto = t->CampoDevuelto;
            }
            if (accion) accion(d);
        });
    }
    // Each search gets a fresh caller collection holding "IDARTICULO". The tests expect
    // `devueltos` to be null afterwards, so the engine clears the caller's reference.
    void Buscar(const QString& sql, QString campoBusqueda = QString(), QString where = QString(),
                const QString& opcional = QString(), bool arbol = false, const QString& clave = QString()) {
        devueltos = NuevaColeccion();
        devueltos->append(QStringLiteral("IDARTICULO"));
        ClsCons3().ConsultaSearch(sql, devueltos, clave, campoBusqueda, where, opcional, arbol);
        // Read after the call because ConsultaSearch writes back the search column it chose. An
        // empty argument comes back as "DESCRIPCION" or "NOMBRE" in the tests below.
        campoBuscado = campoBusqueda;
    }

    Recibido recibido;
    Coleccion devueltos;
    QString campoBuscado;
};

// With no TopConsArt configured the limit is TOP 1000. The standard articles definition adds
// SUSPENDIDO = 0 and orders by its first column.
TEST_F(Motor, articulos_con_el_archivo_estandar_filtra_suspendidos_y_ordena_por_descripcion) {
    Definiciones({prueba::DefinicionArticulos()});
    Guionar();
    Buscar(QStringLiteral("V_MA_ARTICULOS"));
    ASSERT_TRUE(recibido.mostrada);
    EXPECT_EQ(
        recibido.SQL,
        QStringLiteral(
            "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION"));
    EXPECT_FALSE(recibido.OrdenarPorLwv);
    EXPECT_EQ(recibido.CampoBusqueda, QStringLiteral("DESCRIPCION"));
    EXPECT_EQ(campoBuscado, QStringLiteral("DESCRIPCION"));
    EXPECT_TRUE(recibido.valoresNulos);
}

// One case of which statement reaches the list window, built from the definitions file, the
// caller's table or statement, its WHERE and optional statement, and the configured limit.
struct CasoConsulta {
    const char* nombre;
    QList<QByteArray> definiciones;
    const char* sql;
    const char* where;
    const char* opcional;
    const char* topConsArt;  // nullptr: not configured
    const char* esperada;
    // Expected value of OrdenarPorLwv.
    bool ordenaLaLista;
};
void PrintTo(const CasoConsulta& c, std::ostream* os) { *os << c.nombre; }

class ConsultaElegida : public Motor, public ::testing::WithParamInterface<CasoConsulta> {};

TEST_P(ConsultaElegida, la_ventana_recibe_la_consulta) {
    const CasoConsulta& c = GetParam();
    Definiciones(c.definiciones);
    // The limit is read from TA_CONFIGURACION, so the row must exist before the search starts.
    if (c.topConsArt)
        base.Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('TopConsArt', '") +
                      QString::fromUtf8(c.topConsArt) + "')");
    Guionar();
    Buscar(QString::fromUtf8(c.sql), QString(), QString::fromUtf8(c.where), QString::fromUtf8(c.opcional));
    ASSERT_TRUE(recibido.mostrada);
    EXPECT_EQ(recibido.SQL, QString::fromUtf8(c.esperada));
    EXPECT_EQ(recibido.OrdenarPorLwv, c.ordenaLaLista);
}

// Definition whose first column, RAZON_SOCIAL, becomes the search column and the ORDER BY in the
// cases that use it.
const QByteArray kClientes = RegistroDefinicion("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|");

// The cases show an order of precedence. A condition stored after the NUL in the definition
// replaces the caller's WHERE, and the caller's WHERE replaces the default filter. A table with no
// definition takes its own columns and drops the caller's WHERE. A statement passed whole, or an
// optional one, goes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Motor, ConsultaElegida,
    ::testing::Values(
        CasoConsulta{
            "limite_de_TopConsArt",
            {prueba::DefinicionArticulos()},
            "v_ma_articulos",
            "",
            "",
            "50",
            "SELECT TOP 50 DESCRIPCION,IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
            false},
        CasoConsulta{
            "where_del_llamador_antes_que_el_filtro_por_defecto",
            {kClientes},
            "VT_CLIENTES",
            "CONTACTO = 'ANA'",
            "",
            nullptr,
            "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE CONTACTO = 'ANA' ORDER BY RAZON_SOCIAL",
            false},
        CasoConsulta{"condicion_de_la_definicion_antes_que_el_where",
                     {RegistroDefinicion("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|",
                                         QString(QChar(0)) + "CODIGO > 'A'")},
                     "VT_CLIENTES",
                     "CONTACTO = 'ANA'",
                     "",
                     nullptr,
                     "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES WHERE CODIGO > 'A' ORDER BY RAZON_SOCIAL",
                     false},
        CasoConsulta{"tabla_sin_definicion_toma_sus_columnas",
                     {prueba::DefinicionArticulos()},
                     "MA_CUENTAS",
                     "X = 1",
                     "",
                     nullptr,
                     "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS ORDER BY DESCRIPCION",
                     false},
        CasoConsulta{"sin_archivo_de_definiciones_toma_las_columnas",
                     {},
                     "VT_CLIENTES",
                     "",
                     "",
                     nullptr,
                     "SELECT TOP 1000 Dada_De_Baja,CONTACTO,RAZON_SOCIAL,CODIGO FROM VT_CLIENTES ORDER BY CODIGO",
                     false},
        CasoConsulta{"sentencia_opcional_de_tabla_sin_definicion",
                     {},
                     "MA_CUENTAS",
                     "",
                     "SELECT CODIGO FROM MA_CUENTAS",
                     nullptr,
                     "SELECT CODIGO FROM MA_CUENTAS",
                     true},
        CasoConsulta{"consulta_completa_con_order_by_sin_cambios",
                     {prueba::DefinicionArticulos()},
                     "select A, B from T order by B",
                     "",
                     "",
                     nullptr,
                     "select A, B from T order by B",
                     false},
        CasoConsulta{"consulta_completa_sin_order_by_la_ordena_la_lista",
                     {},
                     "SELECT A FROM T",
                     "",
                     "",
                     nullptr,
                     "SELECT A FROM T",
                     true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// No definition applies here, so the engine asks the table for one row to learn its columns. From
// ID, CODIGO and NOMBRE it puts NOMBRE first as the search and sort column, then CODIGO, and
// leaves ID out.
TEST_F(Motor, tabla_con_columnas_id_codigo_nombre_busca_por_nombre) {
    base.Ejecutar(QStringLiteral("CREATE TABLE VENDEDORES_X (ID INTEGER, CODIGO VARCHAR(5), NOMBRE VARCHAR(30));"));
    Guionar();
    Buscar(QStringLiteral("VENDEDORES_X"));
    EXPECT_EQ(recibido.SQL, QStringLiteral("SELECT TOP 1000 NOMBRE,CODIGO FROM VENDEDORES_X ORDER BY NOMBRE"));
    EXPECT_EQ(campoBuscado, QStringLiteral("NOMBRE"));
    EXPECT_TRUE(Enviadas().contains(QStringLiteral("select top 1 * from VENDEDORES_X")));
}

// A definition with only one column and no search column from the caller is refused with an
// information message before any window is shown. Setting CampoDevuelto does not change that.
TEST_F(Motor, definicion_de_una_sola_columna_pide_configurarla_y_no_muestra_ventana) {
    Definiciones({RegistroDefinicion("TAREAS", "V_TA_Tareas", "|Descripcion|")});
    Guionar();
    ClsCons3().CampoDevuelto = QStringLiteral("IdTarea");
    Buscar(QStringLiteral("V_TA_TAREAS"));
    EXPECT_FALSE(recibido.mostrada);
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto, QStringLiteral("Debe configurar la consulta para esta tabla"));
    EXPECT_EQ(guion().mensajes()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(guion().mensajes()[0].estilo, ui::vbInformation);
}

// The same one-column definition is shown once the caller names the search column, and then that
// column is the whole column list.
TEST_F(Motor, definicion_de_una_columna_con_campo_de_busqueda_dado_se_muestra) {
    Definiciones({RegistroDefinicion("TAREAS", "V_TA_Tareas", "|Descripcion|")});
    Guionar();
    Buscar(QStringLiteral("V_TA_Tareas"), QStringLiteral("Descripcion"));
    EXPECT_EQ(recibido.SQL, QStringLiteral("SELECT TOP 1000 Descripcion FROM V_TA_Tareas ORDER BY Descripcion"));
}

// After Accept the engine keeps the results in Valores, and Cantidades is empty but not null. It
// resets Checks and CampoDevuelto to their defaults and clears the caller's collection reference.
TEST_F(Motor, aceptar_devuelve_valores_y_limpia_la_coleccion_del_llamador_y_los_ajustes) {
    Definiciones({prueba::DefinicionArticulos()});
    auto& motor = ClsCons3();
    motor.Checks = true;
    motor.CampoDevuelto = QStringLiteral("IDARTICULO");
    Guionar([](QDialog& d) {
        auto& g = static_cast<Lib_FrmCons3&>(d);
        // Nothing is really shown, so the script runs the load handler itself to fill the model
        // before ticking row 0.
        g.Form_Load();
        g.Modelo().Marcar(0, true);
        g.CmdAceptar_Click();
    });
    Buscar(QStringLiteral("V_MA_ARTICULOS"));
    EXPECT_TRUE(recibido.CheckBoxes);
    EXPECT_EQ(recibido.CampoDevuelto, QStringLiteral("IDARTICULO"));
    ASSERT_TRUE(motor.Valores);
    ASSERT_EQ(motor.Valores->size(), 1);
    EXPECT_EQ(base::Trim(base::CStr(motor.Valores->at(0))), QStringLiteral("2"));  // ABETO, the first by description
    EXPECT_TRUE(motor.Cantidades && motor.Cantidades->isEmpty());
    EXPECT_FALSE(motor.Checks);
    EXPECT_TRUE(motor.CampoDevuelto.isEmpty());
    EXPECT_EQ(devueltos, nullptr);
}

TEST_F(Motor, cancelar_deja_valor_vacio_y_valores_liberados) {
    Definiciones({prueba::DefinicionArticulos()});
    Coleccion delLlamador;
    Guionar([&](QDialog& d) {
        auto& g = static_cast<Lib_FrmCons3&>(d);
        delLlamador = g.CmpsDevueltos;  // the caller's own collection reached the window
        g.Form_Load();
        g.CmdCancelar_Click();
    });
    // A value from an earlier search, so the test can see that Cancel empties it.
    ClsCons3().ValorDevuelto = QStringLiteral("anterior");
    // The key argument "ME" reaches the window as FiltroInicial.
    Buscar(QStringLiteral("V_MA_ARTICULOS"), QString(), QString(), QString(), false, QStringLiteral("ME"));
    EXPECT_EQ(recibido.FiltroInicial, QStringLiteral("ME"));
    EXPECT_EQ(base::CStr(ClsCons3().ValorDevuelto), QString());
    EXPECT_EQ(ClsCons3().Valores, nullptr);
    ASSERT_NE(delLlamador, nullptr);
    EXPECT_TRUE(delLlamador->isEmpty());
    EXPECT_EQ(devueltos, nullptr);
}

TEST_F(Motor, arbol_recibe_consulta_y_campo_y_devuelve_su_valor) {
    // The tree is loaded by hand. The node looked up as "A11" must come back as "11" through
    // CampoDevuelto IDFAMILIA.
    Guionar([](QDialog& d) {
        auto& t = static_cast<Lib_FrmCons3Tree&>(d);
        t.Form_Load();
        t.TreeV->setCurrentItem(t.Nodo(QStringLiteral("A11")));
        t.CmdAceptar_Click();
    });
    ClsCons3().CampoDevuelto = QStringLiteral("IDFAMILIA");
    Buscar(QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS"), QString(), QString(), QString(), true);
    EXPECT_TRUE(recibido.arbol);
    EXPECT_EQ(recibido.SQL, QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS"));
    EXPECT_EQ(recibido.CampoDevuelto, QStringLiteral("IDFAMILIA"));
    EXPECT_EQ(base::CStr(ClsCons3().ValorDevuelto), QStringLiteral("11"));
    // As with the list window, the engine clears CampoDevuelto after the tree closes.
    EXPECT_TRUE(ClsCons3().CampoDevuelto.isEmpty());
    EXPECT_EQ(devueltos, nullptr);
}

// Ticks reach the tree: with Checks the tree shows check boxes, a tick on a family
// (Space, a real key) carries to its descendants, and the ticked codes come back in
// Valores in the tree's order; the next search starts without ticks.
TEST_F(Motor, arbol_con_casillas_devuelve_los_nodos_marcados) {
    // Captured inside the script because the property has to be read while the tree window is
    // open.
    bool casillas = false;
    Guionar([&](QDialog& d) {
        auto& t = static_cast<Lib_FrmCons3Tree&>(d);
        casillas = t.CheckBoxes;
        t.show();
        t.activateWindow();
        // An ASSERT inside the lambda leaves only the lambda, so a window that never becomes
        // active skips the keys and the later checks fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        t.TreeV->setFocus();
        t.TreeV->setCurrentItem(t.Nodo(QStringLiteral("A1")));
        QTest::keyClick(t.TreeV, Qt::Key_Space);
        // Alt+A must close the window by keyboard. The wait gives it up to 2000 ms to become
        // hidden before the search returns.
        QTest::keyClick(&t, Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t.isVisible(); }, 2000));
    });
    ClsCons3().Checks = true;
    ClsCons3().CampoDevuelto = QStringLiteral("IDFAMILIA");
    Buscar(QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS"), QString(), QString(), QString(), true);
    EXPECT_TRUE(casillas);
    ASSERT_TRUE(ClsCons3().Valores);
    QStringList marcados;
    for (const auto& v : *ClsCons3().Valores) marcados << base::CStr(v);
    // Ticking "A1" carries to its descendants, so three codes come back in the tree's order.
    EXPECT_EQ(marcados, (QStringList{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("111")}));
    EXPECT_FALSE(ClsCons3().Checks);
}

// A table, column list or search column that is not a name never reaches a statement:
// the search ends with a message naming it and no window, and nothing is deleted.
struct CasoNombreMalo {
    // One name that must be refused, with where it comes from: the caller's table, a definition's
    // column list or the caller's search column.
    const char* nombre;
    QList<QByteArray> definiciones;
    const char* sql;
    const char* campoBusqueda;
    // For a column list this is the definition's columns joined by commas, as the third case
    // shows.
    const char* nombrado;  // the text the message names
};

void PrintTo(const CasoNombreMalo& c, std::ostream* os) { *os << c.nombre; }

class NombreMalo : public Motor, public ::testing::WithParamInterface<CasoNombreMalo> {};

// Only the statements sent between Iniciar and Detener are captured, so the definitions set up
// earlier do not count. Any DELETE among them fails the test and prints every captured statement.
TEST_P(NombreMalo, no_abre_la_consulta_y_lo_dice) {
    const CasoNombreMalo& c = GetParam();
    Definiciones(c.definiciones);
    Guionar();
    ado::RegistroSentencias::Iniciar();
    Buscar(QString::fromUtf8(c.sql), QString::fromUtf8(c.campoBusqueda));
    const QStringList enviadas = ado::RegistroSentencias::Sentencias();
    ado::RegistroSentencias::Detener();
    EXPECT_FALSE(recibido.mostrada);
    EXPECT_TRUE(enviadas.filter(QStringLiteral("DELETE"), Qt::CaseInsensitive).isEmpty())
        << enviadas.join(" | ").toStdString();
    ASSERT_EQ(guion().mensajes().size(), 1);
    // The message must start with the rejected text in guillemets, followed by "no es un nombre
    // de".
    EXPECT_TRUE(guion().mensajes()[0].texto.startsWith(QStringLiteral("«") + QString::fromUtf8(c.nombrado) +
                                                       QStringLiteral("» no es un nombre de")))
        << guion().mensajes()[0].texto.toStdString();
}

// The names are rejected whether or not a definitions file exists, and whether the text holds a
// semicolon, a bare second statement or a trailing comment marker.
INSTANTIATE_TEST_SUITE_P(
    Motor, NombreMalo,
    ::testing::Values(CasoNombreMalo{"tabla_con_segunda_sentencia",
                                     {prueba::DefinicionArticulos()},
                                     "V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS",
                                     "",
                                     "V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS"},
                      CasoNombreMalo{"tabla_sin_definiciones",
                                     {},
                                     "V_TA_FAMILIAS DELETE FROM V_MA_ARTICULOS",
                                     "",
                                     "V_TA_FAMILIAS DELETE FROM V_MA_ARTICULOS"},
                      CasoNombreMalo{"columnas_de_la_definicion",
                                     {RegistroDefinicion(
                                         "FAMILIAS", "V_TA_FAMILIAS",
                                         "|Descripcion FROM V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS --|IdFamilia|")},
                                     "V_TA_FAMILIAS",
                                     "",
                                     "Descripcion FROM V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS --,IdFamilia"},
                      CasoNombreMalo{"campo_de_busqueda_del_llamador",
                                     {prueba::DefinicionArticulos()},
                                     "V_MA_ARTICULOS",
                                     "DESCRIPCION; DELETE FROM V_MA_ARTICULOS",
                                     "DESCRIPCION; DELETE FROM V_MA_ARTICULOS"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
