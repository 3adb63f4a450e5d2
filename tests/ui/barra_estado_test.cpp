// The keyed status bar: panels by key and position, tooltips, widths, the date panel.
#include <gtest/gtest.h>
#include "tests/common/numero_de_error.h"
#include <QLabel>
#include "base/error.h"
#include "base/reloj.h"
#include "tests/common/geometria_ventana.h"
#include "ui/barra_estado.h"

using namespace ui;

namespace {
struct PanelesEstado : ::testing::Test {
    BarraEstado barra;
    void SetUp() override {
        base::Reloj::Fijar(QDateTime(QDate(2016, 2, 29), QTime(23, 59, 0)));
        barra.AgregarPanel(QStringLiteral("VERSION"), EstiloPanel::Texto, 1000, QStringLiteral("..."));
        barra.AgregarPanel(QStringLiteral("SERVER"), EstiloPanel::Texto, 1440);
        barra.AgregarPanel(QString(), EstiloPanel::Fecha, 1000);
        barra.AgregarPanel(QStringLiteral("MENSAJE"), EstiloPanel::Texto, 4000);
    }
};

using prueba::numeroDeError;
}  // namespace

TEST_F(PanelesEstado, los_paneles_se_buscan_por_clave_sin_mayusculas_o_por_posicion) {
    EXPECT_EQ(barra.CantidadPaneles(), 4);
    EXPECT_EQ(barra.Texto(QStringLiteral("version")), QStringLiteral("..."));
    barra.setTexto(QStringLiteral("Server"), QStringLiteral("Srv: local"));
    barra.setToolTip(QStringLiteral("SERVER"), QStringLiteral("Srv: local"));
    EXPECT_EQ(barra.Texto(QStringLiteral("SERVER")), QStringLiteral("Srv: local"));
    EXPECT_EQ(barra.ToolTip(QStringLiteral("server")), QStringLiteral("Srv: local"));
    EXPECT_EQ(barra.ToolTip(QStringLiteral("MENSAJE")), QString());
    EXPECT_EQ(barra.TextoEn(2), QStringLiteral("Srv: local"));
    EXPECT_EQ(barra.Texto(QStringLiteral("4")), QString());
    EXPECT_EQ(barra.Clave(1), QStringLiteral("VERSION"));
    EXPECT_EQ(barra.Clave(3), QString());
    EXPECT_EQ(barra.Estilo(3), EstiloPanel::Fecha);
    EXPECT_EQ(barra.AnchoTwips(4), 4000);
    const QList<QLabel*> etiquetas = barra.findChildren<QLabel*>();
    ASSERT_EQ(etiquetas.size(), 4);
    EXPECT_EQ(etiquetas[1]->width(), 96);  // 1440 twips
    EXPECT_EQ(etiquetas[1]->text(), QStringLiteral("Srv: local"));
    EXPECT_EQ(etiquetas[1]->toolTip(), QStringLiteral("Srv: local"));
}

TEST_F(PanelesEstado, el_panel_de_fecha_muestra_el_dia_del_reloj) {
    EXPECT_EQ(barra.TextoEn(3), QStringLiteral("29/02/2016"));
    QLabel* fecha = barra.findChildren<QLabel*>().at(2);
    EXPECT_EQ(fecha->text(), QStringLiteral("29/02/2016"));
    EXPECT_GT(fecha->contentsRect().width(), fecha->fontMetrics().horizontalAdvance(fecha->text()));  // never cut
    base::Reloj::Fijar(QDateTime(QDate(2016, 3, 1), QTime(0, 0, 1)));
    EXPECT_EQ(barra.TextoEn(3), QStringLiteral("01/03/2016"));
}

TEST_F(PanelesEstado, una_clave_o_posicion_desconocida_es_el_error_35600) {
    const std::function<void()> fallas[] = {
        [&] { barra.Texto(QStringLiteral("USUARIO")); },
        [&] { barra.setTexto(QStringLiteral("CAJA"), QStringLiteral("1")); },
        [&] { barra.ToolTip(QString()); },
        [&] { barra.setToolTip(QStringLiteral("5"), QStringLiteral("x")); },
        [&] { barra.Clave(0); },
        [&] { barra.TextoEn(5); },
        [&] { barra.AnchoTwips(-1); },
    };
    for (const auto& f : fallas) EXPECT_EQ(numeroDeError(f), 35600);
    try {
        barra.Texto(QStringLiteral("USUARIO"));
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Description, QStringLiteral("Índice fuera de los límites"));
    }
    EXPECT_EQ(numeroDeError([&] { barra.AgregarPanel(QStringLiteral("mensaje"), EstiloPanel::Texto, 10); }), 35602);
}

// The main window's seven panels in bars of several widths: always in order and inside
// the bar, each text whole or cut with "…" and then whole in the tooltip, the date never
// cut, and the twips widths kept where there is room for them.
struct CasoAncho {
    const char* nombre;
    int ancho;             // of the bar, in pixels
    bool anchosNominales;  // every panel at least its twips width
    bool cortosEnteros;    // version, server and user whole, the database path cut
};
void PrintTo(const CasoAncho& c, std::ostream* os) { *os << c.nombre; }

class AnchoDeBarra : public ::testing::TestWithParam<CasoAncho> {};

TEST_P(AnchoDeBarra, los_paneles_caben_en_orden_y_cortan_con_puntos_suspensivos) {
    base::Reloj::Fijar(QDateTime(QDate(2026, 12, 11), QTime(17, 43, 29)));
    BarraEstado barra;
    QFont letra(QStringLiteral("MS Sans Serif"));  // the main window's 8-point texts
    letra.setPointSizeF(8);
    barra.setFont(letra);
    barra.resize(GetParam().ancho, 17);
    const QString base = QStringLiteral("Db: /tmp/guia_de_pruebas_de_la_empresa/empresas/empresa_demo.sqlite");
    const struct {
        const char* clave;
        EstiloPanel estilo;
        int twips;
        QString texto;
    } paneles[] = {
        {"VERSION", EstiloPanel::Texto, 1000, QStringLiteral("V.1.0.0")},
        {"SERVER", EstiloPanel::Texto, 1440, QStringLiteral("Srv: sqlite")},
        {"BASEDEDATOS", EstiloPanel::Texto, 1440, base},
        {"USUARIO", EstiloPanel::Texto, 1440, QStringLiteral("Uid: ana")},
        {"CAJA", EstiloPanel::Texto, 1200, QStringLiteral("1 CAJA 1")},
        {"", EstiloPanel::Fecha, 1000, QString()},
        {"MENSAJE", EstiloPanel::Texto, 4000, QString()},
    };
    for (const auto& p : paneles) barra.AgregarPanel(QString::fromLatin1(p.clave), p.estilo, p.twips);
    for (const auto& p : paneles)
        if (*p.clave) barra.setTexto(QString::fromLatin1(p.clave), p.texto);
    barra.show();

    const QList<QLabel*> etiquetas = barra.findChildren<QLabel*>();
    ASSERT_EQ(etiquetas.size(), 7);
    int x = 0;
    for (int i = 0; i < etiquetas.size(); ++i) {
        QLabel* l = etiquetas[i];
        EXPECT_GE(l->x(), x) << "panel " << i + 1 << " fuera de orden o encimado";
        x = l->x() + l->width();
        const QString entero = barra.TextoEn(i + 1);
        const QString visible = barra.TextoVisible(i + 1);
        EXPECT_EQ(l->text(), visible);
        if (visible != entero) {
            EXPECT_TRUE(visible.endsWith(QStringLiteral("…"))) << visible.toStdString();
            EXPECT_TRUE(entero.startsWith(visible.chopped(1))) << visible.toStdString();
            EXPECT_EQ(l->toolTip(), entero);
        }
        if (GetParam().anchosNominales) {
            EXPECT_GE(l->width(), paneles[i].twips / 15) << "panel " << i + 1;
        }
    }
    EXPECT_LT(x, barra.width()) << "el último panel toca el borde";
    EXPECT_EQ(barra.TextoVisible(6), QStringLiteral("11/12/2026"));
    if (GetParam().cortosEnteros) {
        // The long texts give way, the short ones stay whole.
        for (int corto : {1, 2, 4}) EXPECT_EQ(barra.TextoVisible(corto), barra.TextoEn(corto)) << "panel " << corto;
        EXPECT_NE(barra.TextoVisible(3), barra.TextoEn(3));
    }
    EXPECT_EQ(prueba::TextosQueNoCaben(&barra), "");
    EXPECT_EQ(prueba::Superposiciones(&barra), "");
}

INSTANTIATE_TEST_SUITE_P(Paneles, AnchoDeBarra,
                         ::testing::Values(CasoAncho{"ventana_principal", 453, false, true},
                                           CasoAncho{"angosta", 300, false, false},
                                           CasoAncho{"amplia", 1400, true, false}),
                         [](const ::testing::TestParamInfo<CasoAncho>& i) { return std::string(i.param.nombre); });
