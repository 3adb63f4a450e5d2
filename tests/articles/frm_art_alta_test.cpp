// The article quick-create window on the offscreen platform, against a catalogue
// served on 127.0.0.1 by the test and a real SQLite company database: the fetch of the
// description (found, not found, not an object, failures of the host), the creation
// (identifier, statement, row), the duplicate-barcode question, the missing price
// class, and the window's keys.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "ado/registro_sentencias.h"
#include "articles/frm_art_alta.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "tests/articles/servidor_http.h"
#include "tests/common/impresion.h"
#include "tests/common/base_prueba.h"
#include "ui/operador_guionado.h"

namespace {

// The static_cast is unchecked, so it holds only while ui::operador() returns a
// ui::OperadorGuionado; through it the tests read the message boxes the window raised and queue
// the answers to its questions.
ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

// The text the window writes to LblProceso when the catalogue's answer carries no usable
// description.
const QString kNoExiste = QStringLiteral("Actualmente el codigo informado no existe en la base maestra");
// The exact statement F2 must send for this fixture's data: the next identifier 124 stored
// right-aligned with leading blanks, unit '   1' and the four flags at 0.
const QString kInsert124 = QStringLiteral(
    "INSERT INTO V_MA_ARTICULOS (IdArticulo,CodigoBarra,Descripcion,IdUnidad,UsaSerie,UsaLote,Exento,Suspendido) "
    "VALUES ('                      124','7790001000026','LECHE ENTERA 1L','   1',0,0,0,0)");

// Members are built in declaration order (database, catalogue server, window) before the
// constructor body runs, so the window exists, hidden, when the configuration row and the
// connection are set up. It is destroyed first, before the server and the database it used.
class AltaArticulo : public ::testing::Test {
  protected:
    AltaArticulo() {
        // Later tests rewrite this row after the window exists and see the new value take effect,
        // so the address is read on each request, not when the window is built.
        configurar(QStringLiteral("URLBaseMaestra"), catalogo.base());
        DBMain().OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(DBMain().gOpenFlag);
        // Three seconds for the ordinary cases; the time-out test lowers it to 300 ms and the
        // cancel test raises it to 60 s.
        v.EsperaBaseMaestraMs = 3000;
        v.show();
    }
    // Stops any statement recording a test started with Iniciar, so one test's recording never
    // reaches the next.
    ~AltaArticulo() override { ado::RegistroSentencias::Detener(); }

    // Always deletes the key's row, then inserts only for a non-null value: QString() leaves the
    // key absent, while an empty "" stores an empty value, which is how "sin_clave" and
    // "valor_vacio" differ.
    void configurar(const QString& clave, const QString& valor) {
        base.Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave));
        if (!valor.isNull())
            base.Ejecutar(
                QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('%1', '%2')").arg(clave, valor));
    }
    QLineEdit* campo(const char* nombre) { return v.Campo(QString::fromUtf8(nombre)); }
    // Only a press, with no release and no modifiers, sent synchronously: the window's key handler
    // has finished when tecla returns.
    void tecla(QWidget* w, int codigo) {
        QKeyEvent e(QEvent::KeyPress, codigo, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The price uses a dot for thousands and a comma for decimals, "1.250,50"; no test here reads
    // it back.
    void llenar(const QString& codigo, const QString& descripcion) {
        campo("Codigo")->setText(codigo);
        campo("Descripcion")->setText(descripcion);
        campo("Precio")->setText(QStringLiteral("1.250,50"));
    }
    // One article's row as "id|barcode|description|unit|series|lot|exempt|suspended".
    QStringList filas(const QString& condicion) {
        // Queried on the same connection the window writes through, so the rows it just inserted
        // are visible.
        ado::Recordset rs = DBMain().gCnn.Execute(
            QStringLiteral(
                "SELECT IDARTICULO, codigobarra, Descripcion, IdUnidad, UsaSerie, UsaLote, Exento, Suspendido "
                "FROM V_MA_ARTICULOS WHERE ") +
            condicion + QStringLiteral(" ORDER BY IDARTICULO"));
        QStringList r;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList c;
            // Each of the eight columns goes through ValorSeguro before toString; the flags come
            // back as "False", as the expected rows show.
            for (int i = 0; i < 8; ++i) c << ZkGeneral().ValorSeguro(rs.Fields(i)).toString();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // "1=1" selects every article; the fixture database starts with three, so 3 means nothing was
    // created and 4 means one was.
    int cantidad() { return int(filas(QStringLiteral("1=1")).size()); }

    prueba::BaseDePrueba base{{"articulos.sql"}};
    // The tests set its answer (estado, cuerpo, callar) and read pedidos, the paths it received,
    // to learn whether and how the window asked.
    prueba::ServidorHttp catalogo;
    FrmArtAlta v;
};

// ---- The description from the catalogue (F7) ------------------------------------------

struct CasoCatalogo {
    const char* nombre;
    // HTTP status the test server answers with.
    int estado;
    // Raw body the server sends; it need not be JSON.
    const char* cuerpo;
    const char* proceso;      // LblProceso afterwards
    const char* descripcion;  // the description field afterwards (it held "PREVIA")
    const char* foco;         // the field with the focus afterwards
};
// Prints the case name so gtest shows it instead of the struct's bytes.
void PrintTo(const CasoCatalogo& c, std::ostream* os) { *os << c.nombre; }

class Catalogo : public AltaArticulo, public ::testing::WithParamInterface<CasoCatalogo> {};

TEST_P(Catalogo, f7_en_el_codigo_consulta_y_completa_o_informa) {
    const CasoCatalogo& c = GetParam();
    catalogo.estado = c.estado;
    catalogo.cuerpo = QByteArray(c.cuerpo);
    // The code carries blanks around it; the request checked below shows it sent trimmed.
    llenar(QStringLiteral(" 7790001000019 "), QStringLiteral("PREVIA"));
    campo("Codigo")->setFocus();
    tecla(campo("Codigo"), Qt::Key_F7);
    // Exactly one request per F7, with the trimmed code as the codigo parameter.
    EXPECT_EQ(catalogo.pedidos, QStringList{QStringLiteral("/ws/inicio.php?opcion=GetCodigo&codigo=7790001000019")});
    EXPECT_EQ(v.LblProceso->text(), QString::fromUtf8(c.proceso));
    EXPECT_EQ(campo("Descripcion")->text(), QString::fromUtf8(c.descripcion));
    EXPECT_EQ(v.focusWidget(), campo(c.foco));
    // None of these outcomes raises a message box; every result, including HTTP errors, is
    // reported only in LblProceso.
    EXPECT_TRUE(guion().mensajes().isEmpty());
    EXPECT_TRUE(v.isVisible());
}

// 200 with a description fills it untrimmed, even with single-quoted keys, and moves focus to
// Precio. Any 200 without one (missing key, blanks, empty list, empty body, HTML) clears the
// field. 404 and 500 keep "PREVIA", even when the 500 body holds a description.
const CasoCatalogo kCasosCatalogo[] = {
    {"encontrado_pasa_al_precio", 200, R"([{"Descripcion":"LECHE ENTERA 1L","Marca":"X"}])", "Correcto.",
     "LECHE ENTERA 1L", "Precio"},
    {"descripcion_sin_recortar", 200, R"([{'Descripcion' : ' LECHE '}])", "Correcto.", " LECHE ", "Precio"},
    {"sin_clave_descripcion", 200, R"([{"Nombre":"LECHE"}])",
     "Actualmente el codigo informado no existe en la base maestra", "", "Descripcion"},
    {"descripcion_en_blanco", 200, R"([{"Descripcion":"   "}])",
     "Actualmente el codigo informado no existe en la base maestra", "", "Descripcion"},
    {"lista_vacia", 200, "[]", "Actualmente el codigo informado no existe en la base maestra", "", "Descripcion"},
    {"respuesta_vacia", 200, "", "Actualmente el codigo informado no existe en la base maestra", "", "Descripcion"},
    {"pagina_de_error_no_es_un_objeto", 200, "<html><body>Fatal error</body></html>",
     "Actualmente el codigo informado no existe en la base maestra", "", "Descripcion"},
    {"estado_404_conserva_la_descripcion", 404, "no", "La Base Maestra respondió con el estado HTTP 404.", "PREVIA",
     "Descripcion"},
    {"estado_500_conserva_la_descripcion", 500, R"([{"Descripcion":"X"}])",
     "La Base Maestra respondió con el estado HTTP 500.", "PREVIA", "Descripcion"},
};

INSTANTIATE_TEST_SUITE_P(Casos, Catalogo, ::testing::ValuesIn(kCasosCatalogo),
                         [](const ::testing::TestParamInfo<CasoCatalogo>& i) { return std::string(i.param.nombre); });

// Percent-encoding traced: "&" → %26, blank → %20, "Ñ" → its UTF-8 bytes %C3%91, "+" → %2B, "=" →
// %3D; letters and digits pass unchanged.
TEST_F(AltaArticulo, el_codigo_va_codificado_en_la_consulta) {
    catalogo.cuerpo = R"([{"Descripcion":"X"}])";
    campo("Codigo")->setText(QStringLiteral("A&B Ñ+1=2"));
    v.CmdMaestro_Click();
    EXPECT_EQ(catalogo.pedidos,
              QStringList{QStringLiteral("/ws/inicio.php?opcion=GetCodigo&codigo=A%26B%20%C3%91%2B1%3D2")});
    EXPECT_EQ(v.LblProceso->text(), QStringLiteral("Correcto."));
}

// With callar set the server never answers; the elapsed bound shows the 300 ms wait ends the
// request well before three seconds, and the description survives.
TEST_F(AltaArticulo, catalogo_que_no_responde_vence_el_tiempo_de_espera) {
    catalogo.callar = true;
    v.EsperaBaseMaestraMs = 300;
    llenar(QStringLiteral("7790001000019"), QStringLiteral("PREVIA"));
    QElapsedTimer reloj;
    reloj.start();
    v.CmdMaestro_Click();
    EXPECT_LT(reloj.elapsed(), 3000);
    EXPECT_EQ(v.LblProceso->text(), QStringLiteral("La Base Maestra no respondió en el tiempo de espera (1 s)."));
    EXPECT_EQ(campo("Descripcion")->text(), QStringLiteral("PREVIA"));
}

// F7 on a catalogue that does not answer: while the request waits the window keeps
// handling events, only Cancel and Escape act (typing, F2 and a second F7 do nothing),
// and either abandons the request at once, long before its time-out, leaving the
// window open with what was typed.
enum class ComoCancela { Escape, ClicEnCancelar };

class CancelarF7 : public AltaArticulo, public ::testing::WithParamInterface<ComoCancela> {};

// The whole check runs inside the F7 call: the singleShot lambda can only run once the window
// spins events while it waits, which is what the later EXPECT_TRUE(vista) proves.
TEST_P(CancelarF7, la_espera_no_congela_y_se_abandona_al_instante) {
    catalogo.callar = true;
    // Sixty seconds, so if the request ends before the test's own five-second bound, only the
    // cancel can have ended it.
    v.EsperaBaseMaestraMs = 60000;
    llenar(QStringLiteral("7790001000019"), QStringLiteral("PREVIA"));
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    bool vista = false;
    // Posted before F7 is pressed and run from the event loop the window keeps going during its
    // wait.
    QTimer::singleShot(0, &v, [&] {
        // Inside the wait: the request has reached the catalogue.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !catalogo.pedidos.isEmpty(); }, 5000));
        vista = v.ConsultandoBaseMaestra();
        EXPECT_EQ(v.LblProceso->text(), QStringLiteral("Consultando Base Maestra..."));
        EXPECT_FALSE(campo("Descripcion")->isEnabled());
        EXPECT_TRUE(v.CmdCancelar->isEnabled());
        // Typing, F2 and a second F7 during the wait; the checks after the cancel show each did
        // nothing: description still "PREVIA", one request, three articles.
        QTest::keyClicks(campo("Descripcion"), QStringLiteral("zz"));
        QTest::keyClick(&v, Qt::Key_F2);
        QTest::keyClick(&v, Qt::Key_F7);
        EXPECT_TRUE(v.isVisible());
        // Escape goes to the focused widget, or the window if none has focus, as a real key press
        // would.
        if (GetParam() == ComoCancela::Escape)
            QTest::keyClick(v.focusWidget() ? v.focusWidget() : &v, Qt::Key_Escape);
        else
            QTest::mouseClick(v.CmdCancelar, Qt::LeftButton);
    });
    // Blocks until the request is abandoned; the lambda above runs during this call.
    QTest::keyClick(campo("Codigo"), Qt::Key_F7);

    EXPECT_TRUE(vista);
    EXPECT_FALSE(v.ConsultandoBaseMaestra());
    EXPECT_EQ(v.LblProceso->text(), QStringLiteral("Consulta a la Base Maestra cancelada."));
    EXPECT_EQ(catalogo.pedidos.size(), 1);
    EXPECT_EQ(campo("Descripcion")->text(), QStringLiteral("PREVIA"));
    EXPECT_TRUE(campo("Descripcion")->isEnabled());
    EXPECT_TRUE(v.CmdAlta->isEnabled());
    EXPECT_EQ(v.focusWidget(), campo("Codigo"));
    EXPECT_TRUE(v.isVisible());
    // Still three articles: the F2 pressed during the wait created nothing.
    EXPECT_EQ(cantidad(), 3);
    EXPECT_TRUE(guion().mensajes().isEmpty());
    // Once the request is abandoned, Escape closes the window as always.
    QTest::keyClick(campo("Codigo"), Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.pAceptar);
}

INSTANTIATE_TEST_SUITE_P(AltaArticulo, CancelarF7, ::testing::Values(ComoCancela::Escape, ComoCancela::ClicEnCancelar),
                         [](const auto& i) {
                             return std::string(i.param == ComoCancela::Escape ? "escape" : "clic_en_cancelar");
                         });

// Listening on port 0 takes a free port; the server closes at the end of the block, so connecting
// to that port is refused.
TEST_F(AltaArticulo, catalogo_caido_se_informa) {
    quint16 puerto = 0;
    {
        QTcpServer cerrado;
        cerrado.listen(QHostAddress(QHostAddress::LocalHost), 0);
        puerto = cerrado.serverPort();
    }
    configurar(QStringLiteral("URLBaseMaestra"), QStringLiteral("http://127.0.0.1:%1").arg(puerto));
    campo("Codigo")->setText(QStringLiteral("7790001000019"));
    v.CmdMaestro_Click();
    EXPECT_EQ(v.LblProceso->text(), QStringLiteral("No se pudo consultar la Base Maestra (conexión rechazada)."));
}

TEST_F(AltaArticulo, respuesta_de_diez_megas_se_rechaza) {
    // Ten mebibytes of 'a' with status 200; the window refuses the body as too large instead of
    // reading it as JSON.
    catalogo.cuerpo = QByteArray(10 * 1024 * 1024, 'a');
    campo("Codigo")->setText(QStringLiteral("7790001000019"));
    v.CmdMaestro_Click();
    EXPECT_EQ(v.LblProceso->text(), QStringLiteral("La respuesta de la Base Maestra es demasiado grande."));
}

struct CasoDireccion {
    const char* nombre;
    // A null pointer leaves the configuration key absent; "" stores an empty value.
    const char* valor;  // nullptr: no row
    const char* proceso;
};
void PrintTo(const CasoDireccion& c, std::ostream* os) { *os << c.nombre; }

class DireccionCatalogo : public AltaArticulo, public ::testing::WithParamInterface<CasoDireccion> {};

TEST_P(DireccionCatalogo, sin_direccion_utilizable_no_se_consulta) {
    configurar(QStringLiteral("URLBaseMaestra"), GetParam().valor ? QString::fromUtf8(GetParam().valor) : QString());
    campo("Codigo")->setText(QStringLiteral("7790001000019"));
    v.CmdMaestro_Click();
    EXPECT_EQ(v.LblProceso->text(), QString::fromUtf8(GetParam().proceso));
    // No usable address means no request at all; the reason is reported in LblProceso.
    EXPECT_TRUE(catalogo.pedidos.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DireccionCatalogo,
    ::testing::Values(
        CasoDireccion{"sin_clave", nullptr, "No está configurada la dirección de la Base Maestra (URLBaseMaestra)."},
        CasoDireccion{"valor_vacio", "", "No está configurada la dirección de la Base Maestra (URLBaseMaestra)."},
        CasoDireccion{"sin_esquema_http", "ftp://127.0.0.1:21",
                      "La dirección de la Base Maestra (URLBaseMaestra) no es válida: ftp://127.0.0.1:21"}),
    [](const ::testing::TestParamInfo<CasoDireccion>& i) { return std::string(i.param.nombre); });

// A blank code raises a single message box, sends nothing, clears "PREVIA" from the description
// and moves the focus there.
TEST_F(AltaArticulo, codigo_vacio_pide_el_codigo_sin_consultar) {
    llenar(QStringLiteral("   "), QStringLiteral("PREVIA"));
    v.CmdMaestro_Click();
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto, QStringLiteral("Debe informar el numero de Codigo de Barras"));
    EXPECT_EQ(guion().mensajes()[0].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(guion().mensajes()[0].estilo, 16);
    EXPECT_TRUE(catalogo.pedidos.isEmpty());
    EXPECT_EQ(campo("Descripcion")->text(), QString());
    EXPECT_EQ(v.focusWidget(), campo("Descripcion"));
}

// ---- Creating the article (F2) ----------------------------------------------------------

TEST_F(AltaArticulo, f2_crea_el_124_despues_del_123_y_cierra) {
    llenar(QStringLiteral("7790001000026"), QStringLiteral("LECHE ENTERA 1L"));
    // Started after the fields are filled, so only the statements of the creation are captured.
    ado::RegistroSentencias::Iniciar();
    tecla(campo("Precio"), Qt::Key_F2);
    // contains, not equality: the creation may send other statements around the insert.
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().contains(kInsert124));
    EXPECT_EQ(filas(QStringLiteral("codigobarra = '7790001000026'")),
              QStringList{QStringLiteral(
                  "                      124|7790001000026|LECHE ENTERA 1L|   1|False|False|False|False")});
    // The window reports the identifier without padding, while the row stores it right-aligned.
    EXPECT_EQ(v.CodArtNuevo, QStringLiteral("124"));
    EXPECT_TRUE(v.pAceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(guion().mensajes().isEmpty());
}

// Apostrophes and an SQL fragment in the texts are stored exactly as typed; a count of 4 shows the
// insert ran once and the DELETE fragment never ran.
TEST_F(AltaArticulo, apostrofos_se_guardan_tal_cual) {
    llenar(QStringLiteral("77'1"), QStringLiteral("AGUA D'ORO'); DELETE FROM V_MA_ARTICULOS; --"));
    v.CmdAlta_Click();
    EXPECT_EQ(v.CodArtNuevo, QStringLiteral("124"));
    EXPECT_EQ(
        filas(QStringLiteral("IDARTICULO = '                      124'")),
        QStringList{QStringLiteral(
            "                      124|77'1|AGUA D'ORO'); DELETE FROM V_MA_ARTICULOS; --|   1|False|False|False|False")});
    EXPECT_EQ(cantidad(), 4);
}

TEST_F(AltaArticulo, un_error_anterior_de_la_conexion_no_anula_el_alta) {
    try {
        // The failing query is only there to leave an error on the connection; its exception is
        // swallowed on purpose.
        DBMain().gCnn.Execute(QStringLiteral("SELECT * FROM NO_EXISTE"));
    } catch (const base::Error&) {
    }
    // Confirms the connection's error list is non-empty before the creation, which must still
    // return 124.
    ASSERT_GT(DBMain().gCnn.errors().Count(), 0);
    llenar(QStringLiteral("7790001000026"), QStringLiteral("LECHE ENTERA 1L"));
    v.CmdAlta_Click();
    EXPECT_EQ(v.CodArtNuevo, QStringLiteral("124"));
}

// A blank description closes the window with pAceptar true but sends no statement and leaves
// CodArtNuevo empty.
TEST_F(AltaArticulo, descripcion_vacia_cierra_sin_tocar_la_base) {
    llenar(QStringLiteral("7790001000026"), QStringLiteral("  "));
    ado::RegistroSentencias::Iniciar();
    v.CmdAlta_Click();
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().isEmpty());
    EXPECT_TRUE(v.pAceptar);
    EXPECT_TRUE(v.CodArtNuevo.isEmpty());
    EXPECT_FALSE(v.isVisible());
}

struct CasoRepetido {
    const char* nombre;
    int respuesta;
    int conEseCodigo;   // articles with the barcode afterwards
    const char* nuevo;  // CodArtNuevo
};
void PrintTo(const CasoRepetido& c, std::ostream* os) { *os << c.nombre; }

class CodigoRepetido : public AltaArticulo, public ::testing::WithParamInterface<CasoRepetido> {};

TEST_P(CodigoRepetido, pregunta_si_se_ingresa_igual) {
    // Queued before the click because the window asks its question inside CmdAlta_Click and takes
    // the answer from this queue.
    guion().respuestas.enqueue(GetParam().respuesta);
    llenar(QStringLiteral("7790001000019"), QStringLiteral("YERBA MATE 500G"));
    v.CmdAlta_Click();
    ASSERT_GE(guion().mensajes().size(), 1);
    const ui::Llamada pregunta = guion().mensajes()[0];  // a copy: mensajes() returns a new list
    EXPECT_EQ(pregunta.texto,
              QStringLiteral("Ya existe un articulo con ese codigo de barras.\r\nArticulo 123 - YERBA MATE 1KG\r\n"
                             "¿Ingresarlo igual?"));
    EXPECT_EQ(pregunta.estilo, 68);
    EXPECT_EQ(pregunta.titulo, QStringLiteral("Aviso al Operador"));
    // Still one message: the question is the only box, with no confirmation after it.
    EXPECT_EQ(guion().mensajes().size(), 1);
    // Yes adds a second article with the same barcode (2); No leaves only the existing one (1).
    EXPECT_EQ(filas(QStringLiteral("codigobarra = '7790001000019'")).size(), GetParam().conEseCodigo);
    EXPECT_EQ(v.CodArtNuevo, QString::fromUtf8(GetParam().nuevo));
    EXPECT_TRUE(v.pAceptar);
}

INSTANTIATE_TEST_SUITE_P(Casos, CodigoRepetido,
                         ::testing::Values(CasoRepetido{"si_crea_otro_con_el_mismo_codigo", ui::vbYes, 2, "124"},
                                           CasoRepetido{"no_termina_sin_crear", ui::vbNo, 1, ""}),
                         [](const ::testing::TestParamInfo<CasoRepetido>& i) { return std::string(i.param.nombre); });

TEST_F(AltaArticulo, sin_clase_de_precio_no_crea_y_lo_dice) {
    // A null value removes the ClasePrecioVenta row, so no default price class exists.
    configurar(QStringLiteral("ClasePrecioVenta"), QString());
    llenar(QStringLiteral("7790001000026"), QStringLiteral("LECHE ENTERA 1L"));
    v.CmdAlta_Click();
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(
        guion().mensajes()[0].texto,
        QStringLiteral("Debe informar la clase de precio por default desde la Configuración General del Sistema"));
    EXPECT_EQ(guion().mensajes()[0].estilo, 0);
    EXPECT_EQ(cantidad(), 3);
    // pAceptar stays true even though nothing was created; CodArtNuevo stays empty.
    EXPECT_TRUE(v.pAceptar);
    EXPECT_TRUE(v.CodArtNuevo.isEmpty());
}

TEST_F(AltaArticulo, identificador_tomado_por_otra_barra_no_se_inserta) {
    // XK-900 is not numeric, so the next identifier stays 124, but 124 now sits right-aligned in
    // CODIGOBARRA3, a column BuscaArticulo's sixth lookup matches, and the window treats 124 as
    // taken.
    base.Ejecutar(QStringLiteral(
        "UPDATE V_MA_ARTICULOS SET CODIGOBARRA3 = '                      124' WHERE IDARTICULO = 'XK-900'"));
    llenar(QStringLiteral("7790001000026"), QStringLiteral("LECHE ENTERA 1L"));
    v.CmdAlta_Click();
    EXPECT_EQ(cantidad(), 3);
    EXPECT_TRUE(v.CodArtNuevo.isEmpty());
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto,
              QStringLiteral("Ya existe un articulo con el codigo 124; no se dio de alta el articulo."));
}

// ---- Keys ---------------------------------------------------------------------------------

TEST_F(AltaArticulo, escape_cierra_sin_crear) {
    llenar(QStringLiteral("7790001000026"), QStringLiteral("LECHE ENTERA 1L"));
    // Preset to true so the test shows Escape itself clears it.
    v.pAceptar = true;
    tecla(campo("Descripcion"), Qt::Key_Escape);
    EXPECT_FALSE(v.pAceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(cantidad(), 3);
}

// Return only moves the focus to the next field; no default button acts, so no request is made and
// no row is created.
TEST_F(AltaArticulo, enter_en_un_campo_pasa_al_siguiente_sin_pulsar_botones) {
    llenar(QStringLiteral("7790001000026"), QStringLiteral("LECHE ENTERA 1L"));
    campo("Codigo")->setFocus();
    tecla(campo("Codigo"), Qt::Key_Return);
    EXPECT_EQ(v.focusWidget(), campo("Descripcion"));
    tecla(campo("Descripcion"), Qt::Key_Return);
    EXPECT_EQ(v.focusWidget(), campo("Precio"));
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(catalogo.pedidos.isEmpty());
    EXPECT_EQ(cantidad(), 3);
}

TEST_F(AltaArticulo, ventana_con_sus_textos_y_campos) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Articulos"));
    EXPECT_EQ(v.CmdMaestro->text(), QStringLiteral("[F7] Obtener de Base Maestra"));
    EXPECT_EQ(v.CmdAlta->text(), QStringLiteral("[F2] &Alta"));
    EXPECT_EQ(v.CmdCancelar->text(), QStringLiteral("[ESC] &Cancelar"));
    EXPECT_EQ(v.LblCampo[0]->text(), QStringLiteral("Codigo de Barras"));
    EXPECT_EQ(v.LblCampo[1]->text(), QStringLiteral("Descripción"));
    EXPECT_EQ(v.LblCampo[2]->text(), QStringLiteral("Precio"));
    // Txtfields holds the same three QLineEdit objects that Campo returns by name, in the order
    // code, description, price.
    EXPECT_EQ(v.Txtfields[0], campo("Codigo"));
    EXPECT_EQ(v.Txtfields[1], campo("Descripcion"));
    EXPECT_EQ(v.Txtfields[2], campo("Precio"));
    EXPECT_EQ(v.LblInexistente->text(), QStringLiteral("El Articulo informado es inexistente...!"));
    EXPECT_EQ(v.LblCerrar->text(), QStringLiteral("Pulse ESC para cerrar esta pantalla."));
}

}  // namespace
