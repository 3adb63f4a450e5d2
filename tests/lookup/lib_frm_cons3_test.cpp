// The grid lookup window on the offscreen platform over the test database: columns and
// widths, headers of the price classes, the searches (typing and F5, byte for byte),
// check boxes and quantities, the results, the widths file and the stock colours; one
// test drives it only with real key events.
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include "base/regional.h"
#include "base/reloj.h"
#include "lookup/alta_rapida.h"
#include "lookup/anchos_columnas.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/modelo_consulta.h"
#include "lookup/mostrar_modal.h"
#include "tests/common/impresion.h"
#include "tests/lookup/entorno_consulta.h"

namespace {

using prueba::guion;

const QString kArticulos = QStringLiteral(
    "SELECT TOP 1000 DESCRIPCION,IDARTICULO,PUNTOPEDIDO,Stock,PRECIO3 FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION");

class Grilla : public prueba::EntornoConsulta {
  protected:
    void Abrir(const QString& sql) {
        v.SQL = sql;
        v.Form_Load();
    }
    QString Etiqueta(int fila) const { return v.Modelo().Celda(fila, 0); }
    int AnchoEnX(int columna) const { return v.ListView1->header()->sectionSize(columna); }
    // A mnemonic clicks its button after the button's press animation.
    bool Oculta() {
        return QTest::qWaitFor([&] { return !v.isVisible(); }, 2000);
    }
    int X(int n) const { return QFontMetrics(v.ListView1->font()).horizontalAdvance(QString(n, QLatin1Char('X'))); }

    Lib_FrmCons3 v;
};

TEST_F(Grilla, consulta_vacia_sin_columnas_ni_filas) {
    Abrir(QString());
    EXPECT_EQ(v.Modelo().columnCount(), 0);
    EXPECT_EQ(v.Modelo().rowCount(), 0);
    EXPECT_TRUE(Enviadas().isEmpty());
}

TEST_F(Grilla, anchos_en_x_numericos_12_textos_hasta_60_y_70_con_arroba_10) {
    Abrir(QStringLiteral("SELECT A, B, C FROM T"));
    EXPECT_EQ(AnchoEnX(0), X(10));
    EXPECT_EQ(AnchoEnX(1), X(60));
    EXPECT_EQ(AnchoEnX(2), X(12));
    Lib_FrmCons3 otra;
    otra.ValoresDefault = QStringLiteral("@10");
    otra.SQL = QStringLiteral("SELECT A, B, C FROM T");
    otra.Form_Load();
    EXPECT_EQ(otra.ListView1->header()->sectionSize(1), X(70));
    EXPECT_EQ(otra.ListView1->header()->sectionSize(2), X(22));
}

TEST_F(Grilla, precios_de_articulos_con_el_nombre_de_su_clase) {
    base.Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('NOM_PCLASE3', 'MAYORISTA')"));
    Abrir(kArticulos);
    ASSERT_EQ(v.Modelo().Encabezados().size(), 5);
    EXPECT_TRUE(base::Iguales(v.Modelo().Encabezados()[3], QStringLiteral("Stock")));
    EXPECT_EQ(v.Modelo().Encabezados()[4], QStringLiteral("MAYORISTA"));
    EXPECT_EQ(v.NombreTabla(), QStringLiteral("V_MA_ARTICULOS"));
}

TEST_F(Grilla, tipear_selecciona_la_primera_fila_que_empieza_asi_sin_importar_mayusculas) {
    Abrir(QStringLiteral("SELECT A, B FROM T ORDER BY A"));
    v.CmbSearch[0]->setText(QStringLiteral("ab"));
    EXPECT_EQ(v.FilaSeleccionada(), 0);
    v.CmbSearch[0]->setText(QStringLiteral("abr"));
    EXPECT_EQ(v.FilaSeleccionada(), 1);
    v.CmbSearch[0]->setText(QStringLiteral("zz"));
    EXPECT_EQ(v.FilaSeleccionada(), 1);  // no row starts so: the selection stays
    v.CmbSearch[1]->setText(QStringLiteral("TR"));
    EXPECT_EQ(v.FilaSeleccionada(), 2);
}

struct CasoF5 {
    const char* nombre;
    const char* sql;
    int caja;
    const char* texto;
    bool usaLike;
    const char* esperada;  // the query F5 builds (the load opens it with one more blank)
};
void PrintTo(const CasoF5& c, std::ostream* os) { *os << c.nombre; }

class F5Grilla : public Grilla, public ::testing::WithParamInterface<CasoF5> {};

TEST_P(F5Grilla, vuelve_a_consultar_con_el_texto_exacto) {
    const CasoF5& c = GetParam();
    v.CfgUsaConsultaLIKE = c.usaLike;
    Abrir(QString::fromUtf8(c.sql));
    v.CmbSearch[c.caja]->setText(QString::fromUtf8(c.texto));
    ado::RegistroSentencias::Iniciar();
    v.BusquedaF5(c.caja);
    EXPECT_EQ(v.SQL, QString::fromUtf8(c.esperada) + QLatin1Char(' '));
    ASSERT_FALSE(Enviadas().isEmpty());
    EXPECT_EQ(Enviadas().first(), QString::fromUtf8(c.esperada) + QLatin1Char(' '));
    EXPECT_TRUE(v.CmbSearch[c.caja]->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Grilla, F5Grilla,
    ::testing::Values(CasoF5{"al_comienzo", "SELECT A,B FROM T ORDER BY A", 1, "x y", false,
                             "SELECT A,B FROM T  where B like 'x y%' ORDER BY A "},
                      CasoF5{"en_cualquier_parte", "SELECT A,B FROM T ORDER BY A", 1, "x y", true,
                             "SELECT A,B FROM T  where B like '%x%y%' ORDER BY A "},
                      CasoF5{"asterisco_como_porcentaje", "SELECT A,B FROM T", 0, "a*o", false,
                             "SELECT A,B FROM T  where A like 'a%o%' "},
                      CasoF5{"segunda_condicion_con_and", "SELECT A,B FROM T WHERE C > 0 ORDER BY A", 0, "ab", false,
                             "SELECT A,B FROM T WHERE C > 0  and A like 'ab%' ORDER BY A "},
                      CasoF5{"apostrofe_tipeado_queda_dentro_del_literal", "SELECT A,B FROM T", 0, "o'b", false,
                             "SELECT A,B FROM T  where A like 'o''b%' "},
                      CasoF5{"group_by_queda_al_final", "SELECT A,COUNT(*) AS N FROM T GROUP BY A", 0, "c", false,
                             "SELECT A,COUNT(*) AS N FROM T  where A like 'c%' GROUP BY A "}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Grilla, f5_aplica_el_filtro_y_nueva_busqueda_vuelve_a_la_consulta_inicial) {
    Abrir(QStringLiteral("SELECT A,B FROM T ORDER BY A"));
    v.CmbSearch[0]->setText(QStringLiteral("ab"));
    v.BusquedaF5(0);
    EXPECT_EQ(v.Modelo().rowCount(), 2);
    v.CmdNueva_Click();
    EXPECT_EQ(v.Modelo().rowCount(), 3);
    EXPECT_TRUE(v.SQL.startsWith(QStringLiteral("SELECT A,B FROM T ORDER BY A ")));
}

TEST_F(Grilla, aceptar_con_casillas_devuelve_la_columna_de_cada_fila_marcada_en_orden) {
    v.CheckBoxes = true;
    v.CampoDevuelto = QStringLiteral("b");
    v.ValorDevuelto = QStringLiteral("sin tocar");
    Abrir(QStringLiteral("SELECT A, B FROM T ORDER BY A"));
    v.Modelo().Marcar(2, true);
    v.Modelo().Marcar(0, true);
    v.CmdAceptar_Click();
    ASSERT_TRUE(v.Valores);
    EXPECT_EQ(v.Valores->size(), 2);
    EXPECT_EQ(base::CStr(v.Valores->at(0)), QStringLiteral("uno"));
    EXPECT_EQ(base::CStr(v.Valores->at(1)), QStringLiteral("tres"));
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QStringLiteral("sin tocar"));
}

TEST_F(Grilla, aceptar_sin_casillas_devuelve_el_campo_y_las_columnas_pedidas) {
    v.CampoDevuelto = QStringLiteral("A");
    v.CmpsDevueltos = NuevaColeccion();
    *v.CmpsDevueltos << base::Variant(QStringLiteral("B")) << base::Variant(QStringLiteral("NO_EXISTE"));
    Abrir(QStringLiteral("SELECT A, B FROM T ORDER BY A"));
    v.SeleccionarFila(1);
    v.CmdAceptar_Click();
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QStringLiteral("Abrigo"));
    ASSERT_EQ(v.Valores->size(), 2);
    EXPECT_EQ(base::CStr(v.Valores->at(0)), QStringLiteral("dos"));
    EXPECT_EQ(base::CStr(v.Valores->at(1)), QStringLiteral("dos"));  // an unknown column repeats the one before
}

TEST_F(Grilla, filas_con_valores_por_defecto_empiezan_marcadas) {
    v.CheckBoxes = true;
    v.CampoDevuelto = QStringLiteral("A");
    v.ValoresDefault = QStringLiteral("|CASA|ABEJA|");
    Abrir(QStringLiteral("SELECT A, B FROM T ORDER BY A"));
    EXPECT_TRUE(v.Modelo().Marcada(0));
    EXPECT_FALSE(v.Modelo().Marcada(1));
    EXPECT_TRUE(v.Modelo().Marcada(2));
}

TEST_F(Grilla, cancelar_deja_valor_vacio_y_valores_liberados) {
    v.ValorDevuelto = QStringLiteral("x");
    v.CmpsDevueltos = NuevaColeccion();
    Abrir(QStringLiteral("SELECT A, B FROM T"));
    v.CmdCancelar_Click();
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QString());
    EXPECT_EQ(v.Valores, nullptr);
    EXPECT_EQ(v.CmpsDevueltos, nullptr);
    EXPECT_FALSE(v.isVisible());
}

// A table without a definition, looked up through the engine as --consulta does: its
// rows hold nulls in every kind of column, the first one shown included. Nulls are shown
// empty without one message, and every header is readable in full.
TEST_F(Grilla, tabla_sin_definicion_con_nulos_se_muestra_vacia_sin_avisos_y_con_encabezados_enteros) {
    base.Ejecutar(QStringLiteral(
        "CREATE TABLE NULOS (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(40), ALTA DATE, SALDO MONEY, ACTIVO BIT, "
        "SUCURSAL_POR_DEFECTO INTEGER);"
        "INSERT INTO NULOS (ID, NOMBRE) VALUES (1, 'UNO');"
        "INSERT INTO NULOS (ID, ALTA, SALDO, ACTIVO, SUCURSAL_POR_DEFECTO) VALUES (2, '2015-03-01', 12.5, 1, 3);"
        "INSERT INTO NULOS (ID) VALUES (3);"));
    QStringList encabezados;
    std::vector<QStringList> filas;
    QString consulta;
    lookup::InstalarMostrarModal([&](QDialog& d) {
        auto& g = static_cast<Lib_FrmCons3&>(d);
        consulta = g.SQL;
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        encabezados = g.Modelo().Encabezados();
        for (const auto& f : g.Modelo().Filas()) filas.push_back(f.celdas);
        const QFontMetrics letra(g.ListView1->header()->font());
        for (int i = 0; i < encabezados.size(); ++i)
            EXPECT_GT(g.ListView1->header()->sectionSize(i), letra.horizontalAdvance(encabezados[i]))
                << encabezados[i].toStdString();
        QTest::keyClick(g.ListView1, Qt::Key_Escape);
    });
    Coleccion devueltos = NuevaColeccion();
    QString campo, condicion;
    ClsCons3().ConsultaSearch(QStringLiteral("NULOS"), devueltos, QString(), campo, condicion, QString(), false);

    EXPECT_TRUE(guion().mensajes().isEmpty()) << guion().mensajes().value(0).texto.toStdString();
    EXPECT_EQ(
        consulta,
        QStringLiteral("SELECT TOP 1000 SUCURSAL_POR_DEFECTO,ACTIVO,SALDO,ALTA,NOMBRE FROM NULOS ORDER BY NOMBRE"));
    EXPECT_EQ(encabezados, (QStringList{QStringLiteral("SUCURSAL_POR_DEFECTO"), QStringLiteral("ACTIVO"),
                                        QStringLiteral("SALDO"), QStringLiteral("ALTA"), QStringLiteral("NOMBRE")}));
    ASSERT_EQ(filas.size(), 3u);
    // Sorted by NOMBRE: the two rows without a name first, in the table's order.
    EXPECT_EQ(filas[0].value(0), QStringLiteral("3"));
    EXPECT_EQ(filas[0].value(4), QString());
    EXPECT_EQ(filas[1], (QStringList{QString(), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(filas[2], (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("UNO")}));
    EXPECT_EQ(base::CStr(ClsCons3().ValorDevuelto), QString());
}

class Cantidades : public Grilla {
  protected:
    void SetUp() override {
        base::Regional::establecer(base::Regional::desdeLocale(QStringLiteral("en_US")));
        v.UsaCantidades = true;
        v.CheckBoxes = true;
        Abrir(QStringLiteral("SELECT A, '1.0' AS [**Cantidad**] FROM T ORDER BY A"));
        v.SeleccionarFila(0);
    }
    QString Cantidad() const { return v.Modelo().Celda(0, 1); }
};

TEST_F(Cantidades, suprimir_sobre_uno_deja_cero_y_desmarca) {
    v.Modelo().Marcar(0, true);
    EXPECT_TRUE(v.ListView1_KeyDown(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_EQ(Cantidad(), QStringLiteral("0.00"));
    EXPECT_FALSE(v.Modelo().Marcada(0));
}

TEST_F(Cantidades, insertar_suma_uno_y_marca) {
    v.ListView1_KeyDown(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(Cantidad(), QStringLiteral("2.0"));
    EXPECT_TRUE(v.Modelo().Marcada(0));
}

TEST_F(Cantidades, mayusculas_insertar_pregunta_y_una_respuesta_nula_muestra_cero) {
    guion().textos.enqueue(QStringLiteral("2.5"));
    guion().textos.enqueue(QString());
    v.ListView1_KeyDown(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Cantidad(), QStringLiteral("2.50"));
    ASSERT_FALSE(guion().llamadas.isEmpty());
    EXPECT_EQ(guion().llamadas[0].texto, QStringLiteral("Ingrese la Cantidad del Articulo..."));
    EXPECT_EQ(guion().llamadas[0].titulo, QStringLiteral("Carga de Datos"));
    v.ListView1_KeyDown(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Cantidad(), QStringLiteral("0.00"));
    EXPECT_TRUE(v.Modelo().Marcada(0));
}

TEST_F(Grilla, anchos_se_guardan_y_se_leen_conservando_las_otras_tablas) {
    const QString ruta = lookup::ArchivoAnchos();
    base::EscribirLinea(ruta, QStringLiteral("\"OTRA\",\"1440|2895|\""), false);
    base::EscribirLinea(ruta, QStringLiteral("\"T\",\"600|750|900|\""), true);
    base::EscribirLinea(ruta, QStringLiteral("\"ULTIMA\",\"900|\""), true);
    Abrir(QStringLiteral("SELECT A, B FROM T"));
    EXPECT_EQ(AnchoEnX(0), 40);  // 600 twips
    EXPECT_EQ(AnchoEnX(1), 50);
    v.ListView1->header()->resizeSection(0, 100);
    v.ListView1->header()->resizeSection(1, 200);
    v.Form_Unload();
    EXPECT_EQ(base::LeerLineas(ruta),
              (QStringList{"\"OTRA\",\"1440|2895|\"", "\"ULTIMA\",\"900|\"", "\"T\",\"1500|3000|\""}));
    Lib_FrmCons3 otra;
    otra.SQL = QStringLiteral("SELECT A, B FROM t");
    otra.Form_Load();
    EXPECT_EQ(otra.ListView1->header()->sectionSize(0), 100);
    EXPECT_EQ(otra.ListView1->header()->sectionSize(1), 200);
}

TEST_F(Grilla, registro_de_anchos_mas_corto_fija_solo_las_primeras_columnas) {
    base::EscribirLinea(lookup::ArchivoAnchos(), QStringLiteral("\"T\",\"1500|\""), false);
    Abrir(QStringLiteral("SELECT A, B FROM T"));
    EXPECT_EQ(AnchoEnX(0), 100);
    EXPECT_EQ(AnchoEnX(1), X(60));
}

struct CasoStock {
    const char* nombre;
    double puntoPedido;
    double stock;
    int nivel;  // 1-4
};
void PrintTo(const CasoStock& c, std::ostream* os) { *os << c.nombre; }

class ColorStock : public Grilla, public ::testing::WithParamInterface<CasoStock> {};

TEST_P(ColorStock, fila_de_articulo_en_negrita_con_el_color_de_su_nivel) {
    const CasoStock& c = GetParam();
    base.Ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET PUNTOPEDIDO = %1, Stock = %2 WHERE Descripcion = 'MESA'")
                      .arg(c.puntoPedido)
                      .arg(c.stock));
    v.MuestraStock = QStringLiteral("si");
    v.StkNivel1 = 255;       // red
    v.StkNivel2 = 32768;     // green
    v.StkNivel3 = 16711680;  // blue
    v.StkNivel4 = 65535;     // yellow
    Abrir(QStringLiteral("SELECT DESCRIPCION, PUNTOPEDIDO, Stock FROM V_MA_ARTICULOS WHERE Descripcion = 'MESA'"));
    ASSERT_EQ(v.Modelo().rowCount(), 1);
    const QColor esperado[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
    EXPECT_EQ(v.Modelo().Filas()[0].color, esperado[c.nivel - 1]);
    EXPECT_TRUE(v.Modelo().Filas()[0].negrita);
}

INSTANTIATE_TEST_SUITE_P(
    Grilla, ColorStock,
    ::testing::Values(CasoStock{"sin_punto_de_pedido_con_stock", 0, 3, 1}, CasoStock{"stock_sobre_el_punto", 5, 8, 2},
                      CasoStock{"stock_bajo_el_punto", 5, 2, 3}, CasoStock{"stock_igual_al_punto", 5, 5, 4},
                      CasoStock{"sin_punto_ni_stock", 0, 0, 4}, CasoStock{"punto_negativo", -1, 9, 4}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Grilla, sin_muestra_stock_las_filas_no_se_colorean) {
    v.StkNivel2 = 32768;
    Abrir(kArticulos);
    for (const auto& f : v.Modelo().Filas()) EXPECT_FALSE(f.color.isValid());
}

TEST_F(Grilla, f12_sin_fila_seleccionada_no_hace_nada) {
    Abrir(kArticulos);
    v.ListView1->selectionModel()->clearSelection();
    v.InformarFaltante();
    EXPECT_TRUE(guion().llamadas.isEmpty());
}

TEST_F(Grilla, f12_informa_el_faltante_con_los_valores_entre_comillas) {
    base::Reloj::Fijar(QDateTime(QDate(2015, 3, 31), QTime(10, 5, 0)));
    DBMain().gUsuario = QStringLiteral("o'neil");
    Abrir(kArticulos);
    v.SeleccionarFila(1);  // ABROJO
    guion().respuestas.enqueue(ui::vbYes);
    ado::RegistroSentencias::Iniciar();
    v.InformarFaltante();
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto,
              QStringLiteral("Desea informar el articulo 1 ABROJO\r\ncomo un faltante de stock?"));
    EXPECT_EQ(guion().mensajes()[0].titulo, QStringLiteral("Atención!"));
    EXPECT_EQ(guion().mensajes()[0].estilo, ui::vbYesNo + ui::vbQuestion);
    ASSERT_EQ(Enviadas().size(), 1);
    EXPECT_EQ(
        Enviadas()[0],
        QStringLiteral(
            "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('31/03/2015 10:05:00','") +
            QString(24, QLatin1Char(' ')) + QStringLiteral("1','ABROJO','o''neil')"));
}

TEST_F(Grilla, el_encabezado_ordena_y_alterna_el_sentido) {
    v.SQL = QStringLiteral("SELECT A, B FROM T");
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QTest::mouseClick(v.ListView1->header()->viewport(), Qt::LeftButton, {},
                      QPoint(v.ListView1->header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(Etiqueta(0), QStringLiteral("Abrigo"));  // dos, tres, uno
    QTest::mouseClick(v.ListView1->header()->viewport(), Qt::LeftButton, {},
                      QPoint(v.ListView1->header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(Etiqueta(0), QStringLiteral("abeja"));  // uno, tres, dos
}

// Only real key events: text typed in the list goes to the search box, F5 narrows,
// Down returns to the list, Space checks, Alt+A accepts.
TEST_F(Grilla, con_teclas_reales_busca_filtra_marca_y_acepta) {
    v.CheckBoxes = true;
    v.CampoDevuelto = QStringLiteral("B");
    v.SQL = QStringLiteral("SELECT A, B FROM T ORDER BY A");
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.ListView1->setFocus();
    QTest::keyClicks(v.ListView1, QStringLiteral("ca"));
    EXPECT_EQ(v.CmbSearch[0]->text(), QStringLiteral("ca"));
    EXPECT_EQ(v.FilaSeleccionada(), 2);
    QTest::keyClick(v.CmbSearch[0], Qt::Key_Backspace);
    QTest::keyClick(v.CmbSearch[0], Qt::Key_Backspace);
    QTest::keyClicks(v.CmbSearch[0], QStringLiteral("ab"));
    QTest::keyClick(v.CmbSearch[0], Qt::Key_F5);
    EXPECT_EQ(v.Modelo().rowCount(), 2);
    QTest::keyClick(v.CmbSearch[0], Qt::Key_Down);
    EXPECT_TRUE(v.ListView1->hasFocus());
    v.SeleccionarFila(1);
    QTest::keyClick(v.ListView1, Qt::Key_Space);
    EXPECT_TRUE(v.Modelo().Marcada(1));
    QTest::keyClick(&v, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(Oculta());
    ASSERT_TRUE(v.Valores);
    EXPECT_EQ(v.Valores->size(), 1);
    EXPECT_EQ(base::CStr(v.Valores->value(0)), QStringLiteral("dos"));
}

TEST_F(Grilla, con_teclas_reales_alt_c_cancela_y_enter_acepta) {
    v.CampoDevuelto = QStringLiteral("A");
    v.SQL = QStringLiteral("SELECT A, B FROM T ORDER BY A");
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(&v, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(Oculta());
    EXPECT_EQ(v.Valores, nullptr);
    v.show();
    v.ListView1->setFocus();
    QTest::keyClick(v.ListView1, Qt::Key_Down);
    QTest::keyClick(v.ListView1, Qt::Key_Return);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(base::CStr(v.ValorDevuelto).isEmpty());
}

}  // namespace

namespace {

struct CasoNuevo {
    const char* nombre;
    const char* sql;
    const char* programa;  // the sibling program "N&uevo" starts
};
void PrintTo(const CasoNuevo& c, std::ostream* os) { *os << c.nombre; }

class NuevoPorTabla : public Grilla, public ::testing::WithParamInterface<CasoNuevo> {};

// The sibling programs are not installed beside the tests: one message names the
// program and the folder it was looked for in, with no retry.
TEST_P(NuevoPorTabla, inicia_el_programa_de_la_tabla) {
    v.SQL = QString::fromUtf8(GetParam().sql);
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    guion().llamadas.clear();
    guion().respuestaPorDefecto = ui::vbRetry;
    QTest::keyClick(&v, Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !guion().mensajes().isEmpty(); }, 2000));
    QTest::qWait(50);
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto, QStringLiteral("El programa ") + QString::fromUtf8(GetParam().programa) +
                                               QStringLiteral(" no está instalado en ") + Carpeta() +
                                               QStringLiteral("."));
}

INSTANTIATE_TEST_SUITE_P(Grilla, NuevoPorTabla,
                         ::testing::Values(CasoNuevo{"clientes", "SELECT RAZON_SOCIAL, CODIGO FROM VT_CLIENTES",
                                                     "V_MA_CLIENTES"},
                                           CasoNuevo{"tecnicos", "SELECT NOMBRE FROM v_ta_tecnicos", "V_TA_Tecnicos"},
                                           CasoNuevo{"articulos_sin_alta_automatica",
                                                     "SELECT DESCRIPCION FROM V_MA_ARTICULOS", "V_MA_ARTICULOS"},
                                           CasoNuevo{"otra_tabla", "SELECT A FROM T", "V_TA_TABLAS"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Grilla, nuevo_articulo_con_alta_automatica_propone_el_siguiente_y_devuelve_el_creado) {
    base.Ejecutar(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('ArticulosPermitealtaAutomatica', 'si')"));
    QString propuesto;
    lookup::InstalarAltaRapidaArticulo([&](const QString& codigo, QWidget*) -> std::optional<QString> {
        propuesto = codigo;
        return QStringLiteral("6");
    });
    v.SQL = kArticulos;
    v.show();
    v.CmdNuevo_Click();
    EXPECT_EQ(propuesto, QStringLiteral("6"));
    EXPECT_EQ(base::CStr(v.ValorDevuelto), QStringLiteral("6"));
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(guion().mensajes().isEmpty());
}

}  // namespace

namespace {

TEST_F(Grilla, las_cajas_de_busqueda_siguen_a_sus_columnas_al_desplazar_y_al_cambiar_el_ancho) {
    v.SQL = QStringLiteral("SELECT A, B, C FROM T");
    v.resize(300, 300);  // narrower than its columns: the list scrolls sideways
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.resize(300, 300);
    QCoreApplication::processEvents();
    QHeaderView* h = v.ListView1->header();
    const int antes = v.CmbSearch[1]->x();
    EXPECT_EQ(v.CmbSearch[2]->x() - antes, h->sectionSize(1));
    ASSERT_GT(v.ListView1->horizontalScrollBar()->maximum(), 0);
    v.ListView1->horizontalScrollBar()->setValue(40);
    EXPECT_EQ(v.CmbSearch[1]->x(), antes - (h->offset()));
    h->resizeSection(0, h->sectionSize(0) + 25);
    EXPECT_EQ(v.CmbSearch[1]->x(), antes - h->offset() + 25);
}

TEST_F(Grilla, f12_con_tecla_real_pregunta_por_el_articulo_seleccionado) {
    v.SQL = kArticulos;
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(v.CmbSearch[0], Qt::Key_F12);
    EXPECT_TRUE(guion().mensajes().isEmpty());  // no row selected yet
    QTest::keyClicks(v.CmbSearch[0], QStringLiteral("mes"));
    guion().respuestas.enqueue(ui::vbNo);
    QTest::keyClick(v.CmbSearch[0], Qt::Key_F12);
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto,
              QStringLiteral("Desea informar el articulo 3 MESA\r\ncomo un faltante de stock?"));
}

}  // namespace

namespace {

TEST_F(Grilla, la_lista_se_ordena_sola_y_el_filtro_inicial_selecciona_su_fila) {
    v.OrdenarPorLwv = true;
    v.FiltroInicial = QStringLiteral("CA");
    Abrir(QStringLiteral("SELECT B, A FROM T"));
    EXPECT_EQ(Etiqueta(0), QStringLiteral("dos"));
    EXPECT_EQ(Etiqueta(2), QStringLiteral("uno"));
    EXPECT_EQ(v.CmbSearch[0]->text(), QStringLiteral("CA"));
    EXPECT_EQ(v.FilaSeleccionada(), -1);  // box 0 searches the first column: no "CA" there
    v.CmbSearch[1]->setText(QStringLiteral("CA"));
    EXPECT_EQ(v.FilaSeleccionada(), 1);  // "tres" / "casa"
}

}  // namespace
