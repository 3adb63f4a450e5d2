// The toolbar: its buttons, the properties by dispatch identifier, StyleBar and keys.
#include <gtest/gtest.h>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include "ui/ferrobar.h"

using ui::Ferrobar;

namespace {
// The fixture holds one bar and the names its ButtonClick signal reports, in the order emitted.
// SetUp connects before any test presses a button.
struct BotoneraFerrobar : ::testing::Test {
    Ferrobar barra;
    QStringList pulsados;
    void SetUp() override {
        QObject::connect(&barra, &Ferrobar::ButtonClick, [this](const QString& n) { pulsados.append(n); });
    }
    // Returns the names of the standard buttons that are not hidden, in NombresBotones order. A
    // button added by AgregarBoton is never among them, because the list is static.
    QStringList visibles() const {
        QStringList r;
        for (const QString& n : Ferrobar::NombresBotones())
            if (!barra.Boton(n)->isHidden()) r.append(n);
        return r;
    }
};
}  // namespace

TEST_F(BotoneraFerrobar, ocho_botones_con_icono_y_ayuda_que_informan_su_nombre) {
    const QStringList nombres{"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "PLANILLA", "CANCELAR", "GRABAR", "CERRAR"};
    EXPECT_EQ(Ferrobar::NombresBotones(), nombres);
    for (const QString& n : nombres) {
        // The lowercase name still finds the button, so lookup ignores case.
        QToolButton* b = barra.Boton(n.toLower());
        ASSERT_NE(b, nullptr) << n.toStdString();
        EXPECT_FALSE(b->icon().isNull()) << n.toStdString();
        EXPECT_FALSE(b->toolTip().isEmpty()) << n.toStdString();
        // Clicking each button in turn must emit its upper-case name once, giving the same list
        // back.
        b->click();
    }
    EXPECT_EQ(pulsados, nombres);
}

// The icons are read when first drawn: asked for their pixels, every button's icon (and
// a copy of it, as a style keeps) gives an image of the size asked for, 16 pixels and
// twice that for a screen of double density.
TEST_F(BotoneraFerrobar, cada_icono_da_su_imagen_al_dibujarse) {
    // An added button is included so that its icon, taken from a standard style pixmap, is checked
    // as well.
    barra.AgregarBoton(QStringLiteral("COMPRAS"), QStringLiteral("Compras"), QStringLiteral("Compras (F4)"), Qt::Key_F4,
                       QStyle::SP_FileDialogDetailedView);
    for (const QString& n : barra.Orden()) {
        const QIcon icono = barra.Boton(n)->icon();
        for (int lado : {16, 32}) {
            // The pixmap is drawn from a copy of the icon, and each size asked for must come back
            // at exactly that size.
            const QPixmap imagen = QIcon(icono).pixmap(QSize(lado, lado));
            EXPECT_FALSE(imagen.isNull()) << n.toStdString() << " " << lado;
            EXPECT_EQ(imagen.size(), QSize(lado, lado)) << n.toStdString();
        }
        // availableSizes must list at least one size for every icon.
        EXPECT_FALSE(icono.availableSizes().isEmpty()) << n.toStdString();
    }
}

TEST_F(BotoneraFerrobar, cada_identificador_oculta_su_boton) {
    struct Caso {
        uint32_t dispid;
        const char* boton;
    };
    const Caso casos[] = {
        {0x68030001, "NUEVO"},     {0x68030002, "GRABAR"},  {0x68030003, "CERRAR"},   {0x68030004, "BORRAR"},
        {0x68030005, "CONSULTAR"}, {0x68030006, "REPORTE"}, {0x68030007, "PLANILLA"}, {0x68030008, "CANCELAR"},
    };
    // A fresh bar is used for each case, so hiding one button cannot leak into the next check.
    for (const Caso& c : casos) {
        Ferrobar b;
        // Every identifier starts out true, with its button shown.
        EXPECT_TRUE(b.Propiedad(c.dispid));
        b.setPropiedad(c.dispid, false);
        EXPECT_FALSE(b.Propiedad(c.dispid));
        // Setting one identifier false hides exactly its own button and no other.
        for (const QString& n : Ferrobar::NombresBotones())
            EXPECT_EQ(b.Boton(n)->isHidden(), n == QLatin1String(c.boton))
                << std::hex << c.dispid << " " << n.toStdString();
        b.setPropiedad(c.dispid, true);
        EXPECT_FALSE(b.Boton(QLatin1String(c.boton))->isHidden());
    }
    // An unknown identifier is ignored: it raises no error and all eight buttons stay visible.
    barra.setPropiedad(0x12345678, false);  // unknown: ignored
    EXPECT_EQ(visibles().size(), 8);
}

TEST_F(BotoneraFerrobar, la_ventana_principal_deja_consultar_grabar_y_cerrar) {
    // Per the table above, these five identifiers hide CANCELAR, BORRAR, REPORTE, NUEVO and
    // PLANILLA, which leaves the three buttons checked next.
    for (uint32_t id : {0x68030008u, 0x68030004u, 0x68030006u, 0x68030001u, 0x68030007u}) barra.setPropiedad(id, false);
    EXPECT_EQ(visibles(), (QStringList{"CONSULTAR", "GRABAR", "CERRAR"}));
    // A hidden button reads as not enabled. Names match in any case, with or without the ENABLED
    // suffix, as this line and the ones below show.
    EXPECT_FALSE(barra.Habilitado(QStringLiteral("cancelarenabled")));
    EXPECT_TRUE(barra.Habilitado(QStringLiteral("consulta")));
    barra.setHabilitado(QStringLiteral("GRABARENABLED"), false);
    EXPECT_FALSE(barra.Habilitado(QStringLiteral("grabar")));
}

TEST_F(BotoneraFerrobar, las_teclas_pulsan_su_boton_solo_si_se_muestra) {
    struct Caso {
        int tecla;
        const char* boton;
    };
    const Caso casos[] = {
        {Qt::Key_F2, "GRABAR"}, {Qt::Key_F3, "CONSULTAR"}, {Qt::Key_Escape, "CERRAR"}, {Qt::Key_F5, "NUEVO"},
        {Qt::Key_F6, "BORRAR"}, {Qt::Key_F7, "REPORTE"},   {Qt::Key_F8, "PLANILLA"},   {Qt::Key_F9, "CANCELAR"},
    };
    for (const Caso& c : casos) {
        pulsados.clear();
        int tecla = c.tecla;
        // A handled key is reset to 0 so the caller knows it was consumed, and exactly one click
        // is emitted.
        barra.ManejarTecla(tecla);
        EXPECT_EQ(tecla, 0) << c.boton;
        EXPECT_EQ(pulsados, QStringList{QLatin1String(c.boton)});
    }
    pulsados.clear();
    // With NUEVO hidden, F5 is left untouched. A, Return and F4, which no standard button takes,
    // are never consumed either.
    barra.setPropiedad(0x68030001, false);
    for (int otra : {int(Qt::Key_F5), int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_F4)}) {
        int tecla = otra;
        barra.ManejarTecla(tecla);
        EXPECT_EQ(tecla, otra);
    }
    EXPECT_TRUE(pulsados.isEmpty());
}

TEST_F(BotoneraFerrobar, stylebar_uno_es_plano_y_cero_en_relieve) {
    // StyleBar starts at 1, which makes the buttons auto-raise. Setting 0 turns auto-raise off for
    // every button.
    EXPECT_EQ(barra.StyleBar(), 1);
    EXPECT_TRUE(barra.Boton(QStringLiteral("GRABAR"))->autoRaise());
    barra.setStyleBar(0);
    EXPECT_EQ(barra.StyleBar(), 0);
    for (const QString& n : Ferrobar::NombresBotones()) EXPECT_FALSE(barra.Boton(n)->autoRaise());
    barra.setStyleBar(1);
    EXPECT_TRUE(barra.Boton(QStringLiteral("CERRAR"))->autoRaise());
}

// A window's own button: shown before CERRAR, pressed by its key only while shown, and
// following the bar's style like the others.
TEST_F(BotoneraFerrobar, un_boton_agregado_va_antes_de_cerrar_y_su_tecla_lo_pulsa) {
    // The style is set before the button is added, so the new button must pick up the bar's
    // current style.
    barra.setStyleBar(0);
    barra.AgregarBoton(QStringLiteral("COMPRAS"), QStringLiteral("Compras"), QStringLiteral("Compras (F4)"), Qt::Key_F4,
                       QStyle::SP_FileDialogDetailedView);
    // There are nine buttons in all: skipping the first six leaves GRABAR, then the added button,
    // then CERRAR last.
    EXPECT_EQ(barra.Orden().mid(6), (QStringList{"GRABAR", "COMPRAS", "CERRAR"}));
    EXPECT_FALSE(barra.Boton(QStringLiteral("compras"))->autoRaise());
    int tecla = Qt::Key_F4;
    barra.ManejarTecla(tecla);
    EXPECT_EQ(tecla, 0);
    barra.Boton(QStringLiteral("COMPRAS"))->click();
    // One entry comes from F4 and one from the direct click.
    EXPECT_EQ(pulsados, (QStringList{"COMPRAS", "COMPRAS"}));
    // Once the button is hidden, F4 is neither consumed nor clicks it, so the count stays at two.
    barra.Boton(QStringLiteral("COMPRAS"))->hide();
    tecla = Qt::Key_F4;
    barra.ManejarTecla(tecla);
    EXPECT_EQ(tecla, int(Qt::Key_F4));
    EXPECT_EQ(pulsados.size(), 2);
}
