// Window decoration (icon, toolbar style) and the status bar's panels, on a small
// window of real widgets built like the main window.
#include <gtest/gtest.h>
#include "tests/common/guion.h"
#include "tests/common/impresion.h"

#include <QIcon>
#include <QWidget>
#include <memory>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/registro_sentencias.h"
#include "data/global.h"
#include "session/decoracion.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "ui/barra_estado.h"
#include "ui/controles.h"
#include "ui/ferrobar.h"
#include "ui/operador_guionado.h"

// Failures show texts as text.

namespace {

using prueba::Guion;

// Built from the build's version macros as "V.major.minor.revision". After ArmaBarraEstado the
// VERSION panel must show exactly this in place of its "..." placeholder.
const QString kVersion =
    QStringLiteral("V.%1.%2.%3").arg(RM_VERSION_MAJOR).arg(RM_VERSION_MINOR).arg(RM_VERSION_REVISION);

// A window with toolbars under the suite's names, another one, and the main window's
// status bar.
struct Ventana {
    // The object name is the form type that DecoraFormulario looks at, e.g. "frmMDI" below. The
    // three toolbars and the status bar are registered under names so they can be found by name.
    explicit Ventana(const QString& tipo = QStringLiteral("FrmPrueba")) {
        // The unique_ptr owns the window. The bars are its Qt children, so the raw pointers stay
        // valid as long as `w`.
        w = std::make_unique<QWidget>();
        w->setObjectName(tipo);
        barra = new ui::Ferrobar(w.get());
        ui::Registrar(barra, QStringLiteral("Ferrobar1"));
        util = new ui::Ferrobar(w.get());
        ui::Registrar(util, QStringLiteral("Util0011"));
        otra = new ui::Ferrobar(w.get());
        ui::Registrar(otra, QStringLiteral("Herramientas"));
        sb = new ui::BarraEstado(w.get());
        ui::Registrar(sb, QStringLiteral("sbStatusBar"));
        // Seven panels in the main window's order. The sixth is a keyless date panel, and only
        // VERSION starts with text.
        sb->AgregarPanel(QStringLiteral("VERSION"), ui::EstiloPanel::Texto, 1000, QStringLiteral("..."));
        sb->AgregarPanel(QStringLiteral("SERVER"), ui::EstiloPanel::Texto, 1440);
        sb->AgregarPanel(QStringLiteral("BASEDEDATOS"), ui::EstiloPanel::Texto, 1440);
        sb->AgregarPanel(QStringLiteral("USUARIO"), ui::EstiloPanel::Texto, 1440);
        sb->AgregarPanel(QStringLiteral("CAJA"), ui::EstiloPanel::Texto, 1200);
        sb->AgregarPanel(QString(), ui::EstiloPanel::Fecha, 1000);
        sb->AgregarPanel(QStringLiteral("MENSAJE"), ui::EstiloPanel::Texto, 4000);
    }
    std::unique_ptr<QWidget> w;
    ui::Ferrobar* barra;
    ui::Ferrobar* util;
    ui::Ferrobar* otra;
    ui::BarraEstado* sb;
};

TEST(Decoracion, icono_del_programa_y_estilo_en_las_barras_de_la_suite) {
    // gFlatToolbars is set to 0 before decorating, and the suite's bars then read StyleBar 0.
    gSesion().gFlatToolbars = 0;
    Ventana v;
    DecoraFormulario(v.w.get());
    ASSERT_FALSE(v.w->windowIcon().isNull());
    // The window icon must offer a 48×48 size, not just be non-null.
    EXPECT_TRUE(v.w->windowIcon().availableSizes().contains(QSize(48, 48)));
    EXPECT_EQ(v.barra->StyleBar(), 0);
    EXPECT_EQ(v.util->StyleBar(), 0);
    // A toolbar under any other name reads StyleBar 1 after decoration.
    EXPECT_EQ(v.otra->StyleBar(), 1);  // not one of the suite's toolbar names
}

TEST(Decoracion, ventana_mdi_lleva_icono_pero_no_estilo) {
    gSesion().gFlatToolbars = 0;
    // An "frmMDI" window gets the icon, but its suite toolbar keeps StyleBar 1.
    Ventana v(QStringLiteral("frmMDI"));
    DecoraFormulario(v.w.get());
    EXPECT_FALSE(v.w->windowIcon().isNull());
    EXPECT_EQ(v.barra->StyleBar(), 1);
}

TEST(Decoracion, ventana_sin_barras_solo_lleva_icono) {
    QWidget w;
    w.setObjectName(QStringLiteral("FrmSinBarras"));
    DecoraFormulario(&w);
    EXPECT_FALSE(w.windowIcon().isNull());
    // A window without toolbars or a status bar gets the icon and makes no call to the scripted
    // operator.
    EXPECT_TRUE(Guion().llamadas.isEmpty());
}

class Barra : public ::testing::Test {
  protected:
    void Conectar() {
        DB_Dll& db = DBMain();
        // Opens DBMain with a client-side cursor. The server, database and user names set next are
        // what the panels show. The recorder starts last, so only ArmaBarraEstado's statements are
        // recorded.
        db.OpenServerADODB(false, ado::adUseClient, base_.cadena(), false, false);
        ASSERT_TRUE(db.gOpenFlag);
        db.gServidor = QStringLiteral("SRV01");
        db.gDBName = QStringLiteral("empresa");
        db.gUsuario = QStringLiteral("ana");
        ado::RegistroSentencias::Iniciar();
    }
    // Reads the cash-register rows on a separate connection as "Id|Descripcion" in Id order.
    // GetRows is only called when there is a row, so an empty table gives an empty list.
    QStringList Cajas() {
        ado::Connection cn;
        cn.Open(base_.cadena());
        ado::Recordset rs = cn.Execute(QStringLiteral("SELECT IdCajas, Descripcion FROM V_TA_Cajas ORDER BY IdCajas"));
        QStringList r;
        if (!rs.EOF_())
            for (const auto& f : rs.GetRows()) r << f[0].toString() + QLatin1Char('|') + f[1].toString();
        return r;
    }
    prueba::BaseDePrueba base_;
};

// Expected text and tooltip of one keyed status-bar panel.
struct Panel {
    const char* clave;
    const char* texto;
    const char* tooltip;
};

TEST_F(Barra, caja_vacia_es_la_uno_y_se_agrega_cuando_falta) {
    Conectar();
    gSesion().gCaja = QString();
    Ventana v;
    // An empty gCaja becomes "1". The missing row is inserted with the Id right-aligned in four
    // characters, "   1", and the description "CAJA 1". The panel shows the unpadded number, a
    // blank and the description: "1 CAJA 1".
    ArmaBarraEstado(v.sb, QString());

    EXPECT_EQ(gSesion().gCaja, QStringLiteral("1"));
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("   1|CAJA 1")});
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().contains(
        QStringLiteral("INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   1','CAJA 1')")));
    // Each panel's tooltip equals its text, and a null message leaves MENSAJE empty.
    const Panel paneles[] = {
        {"SERVER", "Srv: SRV01", "Srv: SRV01"},
        {"BASEDEDATOS", "Db: empresa", "Db: empresa"},
        {"USUARIO", "Uid: ana", "Uid: ana"},
        {"CAJA", "1 CAJA 1", "1 CAJA 1"},
        {"MENSAJE", "", ""},
    };
    for (const Panel& p : paneles) {
        EXPECT_EQ(v.sb->Texto(QString::fromUtf8(p.clave)), QString::fromUtf8(p.texto)) << p.clave;
        EXPECT_EQ(v.sb->ToolTip(QString::fromUtf8(p.clave)), QString::fromUtf8(p.tooltip)) << p.clave;
    }
    EXPECT_EQ(v.sb->Texto(QStringLiteral("VERSION")), kVersion);
    EXPECT_TRUE(Guion().llamadas.isEmpty());
}

TEST_F(Barra, caja_existente_muestra_su_descripcion_sin_agregar) {
    // The stored Id "   3" matches gCaja "3", so its description is shown and no row is added.
    base_.Ejecutar(QStringLiteral("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   3', 'CAJA CENTRAL');"));
    Conectar();
    gSesion().gCaja = QStringLiteral("3");
    Ventana v;
    ArmaBarraEstado(v.sb, QStringLiteral("Listo"));
    EXPECT_EQ(v.sb->Texto(QStringLiteral("CAJA")), QStringLiteral("3 CAJA CENTRAL"));
    EXPECT_EQ(v.sb->Texto(QStringLiteral("MENSAJE")), QStringLiteral("Listo"));
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("   3|CAJA CENTRAL")});
}

TEST_F(Barra, segunda_llamada_solo_cambia_el_mensaje) {
    Conectar();
    Ventana v;
    ArmaBarraEstado(v.sb, QString());
    // After the first fill, changes to the server name and the cash register are ignored. The
    // second call only rewrites MENSAJE and sends no statement.
    DBMain().gServidor = QStringLiteral("OTRO");
    gSesion().gCaja = QStringLiteral("9");
    ado::RegistroSentencias::Iniciar();
    ArmaBarraEstado(v.sb, QStringLiteral("Procesando"));
    EXPECT_EQ(v.sb->Texto(QStringLiteral("MENSAJE")), QStringLiteral("Procesando"));
    EXPECT_EQ(v.sb->Texto(QStringLiteral("SERVER")), QStringLiteral("Srv: SRV01"));
    EXPECT_EQ(v.sb->Texto(QStringLiteral("CAJA")), QStringLiteral("1 CAJA 1"));
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().isEmpty());
}

// The failed look-ups are reported by the data-access object; the bar is still filled.
TEST_F(Barra, sin_tabla_de_cajas_la_caja_queda_sin_descripcion) {
    // Without the table, both the lookup and the insert fail. The CAJA panel then shows "1 "
    // (number, blank, empty description), and the other panels are still filled.
    base_.Ejecutar(QStringLiteral("DROP TABLE V_TA_Cajas;"));
    Conectar();
    // Every dialog in this test is answered vbAbort.
    Guion().respuestaPorDefecto = ui::vbAbort;
    Ventana v;
    ArmaBarraEstado(v.sb, QString());
    EXPECT_EQ(v.sb->Texto(QStringLiteral("CAJA")), QStringLiteral("1 "));
    EXPECT_EQ(v.sb->Texto(QStringLiteral("VERSION")), kVersion);
    EXPECT_EQ(v.sb->ToolTip(QStringLiteral("USUARIO")), QStringLiteral("Uid: ana"));
    // Each of the two look-ups: the query's failure, then the look-up's own report.
    const QString consulta = QStringLiteral(" - AbrirRecordset Aviso al operador!!! ");
    const QString busqueda = QStringLiteral("Aviso al Operador");
    QStringList titulos;
    // Titles ending in the query-failure suffix have a varying prefix, so they are reduced to the
    // suffix before the ordered comparison.
    for (const auto& m : Guion().mensajes()) titulos << (m.titulo.endsWith(consulta) ? consulta : m.titulo);
    EXPECT_EQ(titulos, (QStringList{consulta, busqueda, consulta, busqueda}));
}

}  // namespace
