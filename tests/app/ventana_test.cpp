// The main window as a user meets it, on real widgets (offscreen) driven with key
// events: the focus order, the period fields that are never shown, the period that
// follows a year typed after the month, the purchases files from the toolbar, and a
// layout where nothing overlaps and every text fits (measured with the fonts' metrics).
#include <gtest/gtest.h>
#include <QApplication>
#include <ostream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include "app/frm_rm_auto_impr.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/geometria_ventana.h"
#include "tests/common/variable_entorno.h"
#include "ui/barra_estado.h"
#include "ui/controles.h"
#include "ui/ferrobar.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList textosDeMensajes() {
    QStringList r;
    for (const auto& m : guion().mensajes()) r << m.texto;
    return r;
}

// The window loaded on a test database (the program's start-up), shown and active.
class VentanaCargada : public ::testing::Test {
  protected:
    explicit VentanaCargada(std::initializer_list<const char*> fixtures = {"remitos.sql"}) : base(fixtures) {}
    void SetUp() override {
        InstalarFinDelPrograma([](int) {});
        carpeta = base.carpeta() + QStringLiteral("/salida");
        QDir().mkpath(carpeta);
        gSesion().LineaDeComandos =
            QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;");
        v.Form_Load();
        ASSERT_FALSE(gSesion().Terminado);
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        guion().llamadas.clear();
    }
    QLineEdit* anio() { return v.Campo(QStringLiteral("AÑO")); }
    QLineEdit* desde() { return v.Campo(QStringLiteral("FECHA_DESDE")); }
    QLineEdit* hasta() { return v.Campo(QStringLiteral("FECHA_HASTA")); }
    // Replaces the year's text with `texto` as typed keys (select all, then type).
    void escribirAnio(const QString& texto) {
        anio()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(anio(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(anio(), Qt::Key_Delete);
        QTest::keyClicks(anio(), texto);
    }
    void tecla(Qt::Key t) { QTest::keyClick(QApplication::focusWidget(), t); }

    prueba::BaseDePrueba base;
    QString carpeta;
    FrmRmAutoImpr v;
};

using VentanaEnUso = VentanaCargada;

TEST_F(VentanaEnUso, el_anio_tiene_el_foco_y_tab_recorre_anio_mes_carpeta_boton_y_barra) {
    EXPECT_EQ(QApplication::focusWidget(), anio());
    const QList<QWidget*> esperado = {v.cmbCuatrimestre,
                                      v.Campo(QStringLiteral("Carpeta")),
                                      v.CmdDestino,
                                      v.Ferrobar1->Boton(QStringLiteral("CONSULTAR")),
                                      v.Ferrobar1->Boton(QStringLiteral("GRABAR")),
                                      v.Ferrobar1->Boton(QStringLiteral("COMPRAS")),
                                      v.Ferrobar1->Boton(QStringLiteral("CERRAR")),
                                      anio()};
    for (QWidget* siguiente : esperado) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), siguiente)
            << "esperado " << siguiente->objectName().toStdString() << ", tiene "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nadie");
    }
    tecla(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), v.Ferrobar1->Boton(QStringLiteral("CERRAR")));
}

TEST_F(VentanaEnUso, los_campos_del_periodo_nunca_se_ven_ni_toman_el_foco) {
    QTest::keyClicks(anio(), QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(3);
    for (QLineEdit* campo : {desde(), hasta()}) {
        EXPECT_FALSE(campo->isVisible()) << ui::DataField(campo).toStdString();
        EXPECT_EQ(campo->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(desde()->text(), QStringLiteral("01/03/2015"));
    // Typing and a full round of Tab never put a key into them.
    for (int i = 0; i < 10; ++i) {
        tecla(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), desde());
        EXPECT_NE(QApplication::focusWidget(), hasta());
    }
    EXPECT_EQ(desde()->text(), QStringLiteral("01/03/2015"));
    EXPECT_EQ(hasta()->text(), QStringLiteral("31/03/2015"));
}

TEST_F(VentanaEnUso, nada_se_superpone_y_cada_texto_cabe) {
    // A database path far longer than its panel: cut with "…", whole in the tooltip.
    EXPECT_EQ(prueba::Superposiciones(&v), "");
    EXPECT_EQ(prueba::TextosQueNoCaben(&v), "");
    EXPECT_LE(v.sbStatusBar->x() + v.sbStatusBar->width(), v.width());
    const int posicionBase = 3;
    ASSERT_EQ(v.sbStatusBar->Clave(posicionBase), QStringLiteral("BASEDEDATOS"));
    EXPECT_EQ(v.sbStatusBar->TextoEn(posicionBase), QStringLiteral("Db: ") + base.ruta());
    EXPECT_TRUE(v.sbStatusBar->TextoVisible(posicionBase).endsWith(QStringLiteral("…")));
    EXPECT_EQ(v.sbStatusBar->ToolTip(QStringLiteral("BASEDEDATOS")), QStringLiteral("Db: ") + base.ruta());
}

struct CasoCambioDeAnio {
    const char* nombre;
    const char* anioInicial;
    int mes;
    const char* anioNuevo;  // typed over the year after the month was chosen
    const char* desde;      // the period fields right after typing
    const char* hasta;
    const char* avisoAlSalir;  // message when leaving the year with Tab ("" none)
    const char* archivo;       // file expected after F2 ("" none written)
    const char* contenido;
    const char* avisoFinal;  // the last message after F2
};
void PrintTo(const CasoCambioDeAnio& c, std::ostream* os) { *os << c.nombre; }

class CambioDeAnio : public VentanaCargada, public ::testing::WithParamInterface<CasoCambioDeAnio> {};

const char* kSinAnio = "Debe seleccionar el Año del cuatrimestre a informar!!! ";
const char* kAnioInvalido = "Debe informar un AÑO VALIDO!!! ";
const char* kExito = "Se han generado satisfactoriamente los archivos en : ";

TEST_P(CambioDeAnio, el_periodo_sigue_al_anio_y_el_archivo_es_del_anio_mostrado) {
    const CasoCambioDeAnio& c = GetParam();
    escribirAnio(QString::fromUtf8(c.anioInicial));
    v.cmbCuatrimestre->setListIndex(c.mes);
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    ASSERT_TRUE(guion().mensajes().isEmpty());

    escribirAnio(QString::fromUtf8(c.anioNuevo));
    EXPECT_TRUE(guion().mensajes().isEmpty()) << "ningún aviso por tecla";
    EXPECT_EQ(desde()->text(), QString::fromUtf8(c.desde));
    EXPECT_EQ(hasta()->text(), QString::fromUtf8(c.hasta));

    tecla(Qt::Key_Tab);
    const QStringList alSalir = *c.avisoAlSalir ? QStringList{QString::fromUtf8(c.avisoAlSalir)} : QStringList();
    EXPECT_EQ(textosDeMensajes(), alSalir);
    tecla(Qt::Key_Tab);  // leaving the month list does not repeat it
    EXPECT_EQ(textosDeMensajes(), alSalir);

    guion().llamadas.clear();
    tecla(Qt::Key_F2);
    ASSERT_EQ(guion().mensajes().size(), 1) << textosDeMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(guion().mensajes().last().texto.startsWith(QString::fromUtf8(c.avisoFinal)))
        << guion().mensajes().last().texto.toStdString();
    const QStringList escritos = QDir(carpeta).entryList(QDir::Files);
    if (*c.archivo) {
        EXPECT_EQ(escritos, QStringList{QString::fromUtf8(c.archivo)});
        EXPECT_EQ(leer(carpeta + QLatin1Char('/') + QString::fromUtf8(c.archivo)), QByteArray(c.contenido));
    } else {
        EXPECT_EQ(escritos, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ventana, CambioDeAnio,
    ::testing::Values(
        CasoCambioDeAnio{"marzo_de_2014_a_2015", "2014", 3, "2015", "01/03/2015", "31/03/2015", "",
                         "REMITOS_MAR_2015.txt",
                         "30123456781\r\n03/2015\r\n11111111111111 1 91 25\r\n22222222222222 1 91 25\r\n", kExito},
        CasoCambioDeAnio{"diciembre_de_2015_a_2014", "2015", 12, "2014", "01/12/2014", "31/12/2014", "",
                         "REMITOS_DIC_2014.txt",
                         "30123456781\r\n12/2014\r\n11111111111111 1 91 10\r\n22222222222222 1 91 10\r\n", kExito},
        CasoCambioDeAnio{"marzo_de_2015_a_2014_sin_remitos", "2015", 3, "2014", "01/03/2014", "31/03/2014", "", "", "",
                         "No se encontraron registros para procesar!"},
        CasoCambioDeAnio{"febrero_de_2015_a_bisiesto", "2015", 2, "2016", "01/02/2016", "29/02/2016", "", "", "",
                         "No se encontraron registros para procesar!"},
        CasoCambioDeAnio{"anio_borrado", "2015", 3, "", "", "", kSinAnio, "", "", kSinAnio},
        CasoCambioDeAnio{"anio_fuera_de_rango", "2015", 3, "2051", "", "", kAnioInvalido, "", "", kAnioInvalido},
        CasoCambioDeAnio{"anio_a_medio_escribir", "2015", 3, "201", "", "", kAnioInvalido, "", "", kAnioInvalido}),
    [](const ::testing::TestParamInfo<CasoCambioDeAnio>& i) { return std::string(i.param.nombre); });

TEST_F(VentanaEnUso, enter_en_el_anio_avisa_una_vez_y_una_eleccion_de_mes_no_se_repite_al_salir) {
    escribirAnio(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(5);
    escribirAnio(QStringLiteral("18"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(textosDeMensajes(), QStringList{QString::fromUtf8(kAnioInvalido)});
    // A month chosen after typing tells about the year itself; leaving the year then
    // says nothing more.
    escribirAnio(QStringLiteral("19"));
    v.cmbCuatrimestre->setListIndex(4);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(textosDeMensajes(), QStringList({QString::fromUtf8(kAnioInvalido), QString::fromUtf8(kAnioInvalido)}));
}

TEST_F(VentanaEnUso, el_selector_de_carpeta_empieza_en_la_carpeta_del_campo) {
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta + QLatin1Char('/'));
    guion().textos.enqueue(QString());
    v.CmdDestino->click();
    ASSERT_EQ(guion().llamadas.size(), 1);
    EXPECT_EQ(guion().llamadas[0].tipo, QStringLiteral("ElegirCarpeta"));
    EXPECT_EQ(guion().llamadas[0].texto, carpeta + QLatin1Char('/'));
}

// The purchases files from the toolbar's COMPRAS (F4, or a click): the same month,
// year and folder as the remitos file, refused with the same messages, and the
// export's own completion message, with the error list left in the working folder; then
// the check of the written files tells where its report is.
struct CasoCompras {
    const char* nombre;
    int mes;
    bool conCarpeta;
    bool conRaton;      // a click on the button instead of F4
    const char* aviso;  // start of the export's own (first) message
    bool escribe;       // both files and the check's report in the folder, the error list in TEMP
};

void PrintTo(const CasoCompras& c, std::ostream* os) { *os << c.nombre; }

class ComprasDesdeLaVentana : public VentanaCargada, public ::testing::WithParamInterface<CasoCompras> {
  protected:
    ComprasDesdeLaVentana() : VentanaCargada({"compras.sql"}) {}
};

TEST_P(ComprasDesdeLaVentana, usa_el_mes_y_la_carpeta_de_la_ventana) {
    const CasoCompras& c = GetParam();
    const QString temporal = base.carpeta() + QStringLiteral("/temp");
    QDir().mkpath(temporal);
    prueba::Variable temp{"TEMP", temporal.toLocal8Bit()};
    escribirAnio(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(c.mes);
    if (c.conCarpeta) v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    guion().llamadas.clear();
    if (c.conRaton)
        QTest::mouseClick(v.Ferrobar1->Boton(QStringLiteral("COMPRAS")), Qt::LeftButton);
    else
        tecla(Qt::Key_F4);
    ASSERT_EQ(guion().mensajes().size(), c.escribe ? 2 : 1) << textosDeMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(guion().mensajes().first().texto.startsWith(QString::fromUtf8(c.aviso)))
        << guion().mensajes().first().texto.toStdString();
    if (c.escribe) {
        EXPECT_TRUE(
            guion().mensajes().last().texto.startsWith(QStringLiteral("Verificación de los archivos generados: ")))
            << guion().mensajes().last().texto.toStdString();
    }
    const QStringList esperados = c.escribe ? QStringList{QStringLiteral("COMPRAS_MAR015.TXT"),
                                                          QStringLiteral("COMPRAS_MAR015.TXT.VERIFICACION.TXT"),
                                                          QStringLiteral("COMPRAS_MAR015Alicuota.TXT")}
                                            : QStringList();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), esperados);
    EXPECT_EQ(QDir(temporal).entryList({QStringLiteral("*ERROR.TXT")}, QDir::Files).size(), c.escribe ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ventana, ComprasDesdeLaVentana,
    ::testing::Values(CasoCompras{"marzo_con_f4", 3, true, false, "Se han generado los archivos en : ", true},
                      CasoCompras{"marzo_con_el_raton", 3, true, true, "Se han generado los archivos en : ", true},
                      CasoCompras{"sin_carpeta", 3, false, false, "Debe seleccionar la carpeta destino!", false},
                      CasoCompras{"sin_mes", 0, true, false, "Seleccione un Mes para continuar", false},
                      CasoCompras{"sin_mes_elegido", -1, true, false, "Debe seleccionar un cuatrimestre a informar!!! ",
                                  false}),
    [](const ::testing::TestParamInfo<CasoCompras>& i) { return std::string(i.param.nombre); });

}  // namespace
