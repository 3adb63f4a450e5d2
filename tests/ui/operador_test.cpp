// The operators: the headless answers and lines, the scripted queues, and the real
// message box's buttons and answers.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include "base/globales.h"
#include "ui/operador_guionado.h"
#include "ui/operador_headless.h"
#include "ui/operador_qt.h"

using namespace ui;

// The headless operator never waits. It answers OK when that is the only button, otherwise Cancel,
// Abort or No for the style's set. Icon and default-button bits do not change the answer.
TEST(operador_headless, cada_estilo_recibe_la_respuesta_segura_y_una_linea) {
    struct Caso {
        int estilo;
        int respuesta;
    };
    const Caso casos[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
        {vbYesNoCancel, vbCancel},
        {vbYesNo, vbNo},
        {vbRetryCancel, vbCancel},
        {vbYesNo + vbQuestion, vbNo},
        {vbAbortRetryIgnore + vbCritical, vbAbort},
        {vbOKCancel + vbExclamation + 256, vbCancel},
    };
    for (const Caso& c : casos) {
        OperadorHeadless op;
        // Stderr is captured so the single line, written as title, colon and text, can be compared
        // exactly.
        testing::internal::CaptureStderr();
        const int r = op.MsgBox(QStringLiteral("Texto "), c.estilo, QStringLiteral("AVISO AL OPERADOR"));
        const std::string salida = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r, c.respuesta) << "estilo " << c.estilo;
        EXPECT_EQ(salida, "AVISO AL OPERADOR: Texto \n") << "estilo " << c.estilo;
        // Each call is recorded with the style exactly as passed, extra bits included.
        ASSERT_EQ(op.mensajes().size(), 1);
        EXPECT_EQ(op.mensajes()[0].estilo, c.estilo);
    }
}

TEST(operador_headless, la_linea_usa_el_titulo_del_programa_y_no_corta_el_texto) {
    OperadorHeadless op;
    testing::internal::CaptureStderr();
    // Each line break (\r\n, \n or \r) becomes one space on the printed line, and trailing spaces
    // are kept. An empty title is replaced by the program's title.
    op.MsgBox(QStringLiteral("Opcion no Implementada!\r\nComuniquese\ncon su proveedor\rya  "), vbCritical, QString());
    op.MsgBox(QStringLiteral("Año válido"), vbOKOnly, QStringLiteral("Atención"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "RmAutoImpr: Opcion no Implementada! Comuniquese con su proveedor ya  \n"
              "Atención: Año válido\n");
    ASSERT_EQ(op.mensajes().size(), 2);
    EXPECT_EQ(op.mensajes()[0].titulo, QStringLiteral("RmAutoImpr"));
    // The record keeps the text as passed; only the printed line is flattened.
    EXPECT_EQ(op.mensajes()[0].texto, QStringLiteral("Opcion no Implementada!\r\nComuniquese\ncon su proveedor\rya  "));
    EXPECT_EQ(op.mensajes()[1].titulo, QStringLiteral("Atención"));
}

// Every question answers empty or invalid, and access is refused with the data left untouched.
// None of these calls counts as a message.
TEST(operador_headless, las_preguntas_quedan_sin_respuesta_y_el_acceso_se_niega) {
    OperadorHeadless op;
    testing::internal::CaptureStderr();
    EXPECT_EQ(op.InputBox(QStringLiteral("Clave"), QString(), QStringLiteral("x")), QString());
    EXPECT_EQ(op.ElegirCarpeta(QStringLiteral("Seleccionar Directorio"), nullptr), QString());
    EXPECT_EQ(op.ElegirArchivo(QStringLiteral("Abrir"), QStringLiteral("Texto |*.TXT")), QString());
    EXPECT_FALSE(op.ElegirFecha(QDate(2015, 3, 1)).isValid());
    DatosAcceso datos;
    datos.Servidor = QStringLiteral("srv");
    EXPECT_FALSE(op.PedirAcceso(datos));
    const QString salida = QString::fromStdString(testing::internal::GetCapturedStderr());
    // Only the refusal of access is checked for printed output, matched on a fragment of its
    // wording.
    EXPECT_TRUE(salida.contains(QStringLiteral("datos de acceso"))) << salida.toStdString();
    EXPECT_EQ(datos.Servidor, QStringLiteral("srv"));
    EXPECT_TRUE(op.mensajes().isEmpty());
}

// ReiniciarGlobales brings the process-wide operator back to a headless one. Installing a scripted
// operator then makes operador() return that same object.
TEST(operador_programa, sin_operador_instalado_responde_el_headless) {
    base::ReiniciarGlobales();
    EXPECT_NE(dynamic_cast<OperadorHeadless*>(&operador()), nullptr);
    OperadorGuionado& g = instalarOperadorGuionado();
    EXPECT_EQ(&operador(), &g);
    // The headless line uses RmAutoImpr as the program title.
    EXPECT_EQ(TituloPrograma(), QStringLiteral("RmAutoImpr"));
}

TEST(operador_guionado, responde_en_orden_y_luego_por_defecto) {
    OperadorGuionado& op = instalarOperadorGuionado();
    // Answers, texts and dates are separate queues, each consumed from the front.
    op.respuestas << vbRetry << vbIgnore;
    op.textos << QStringLiteral("/tmp/x") << QStringLiteral("a.txt");
    op.fechas << QDate(2016, 2, 29);
    // The recorded style later shows this sum as 18.
    EXPECT_EQ(operador().MsgBox(QStringLiteral("uno"), vbAbortRetryIgnore + vbCritical, QStringLiteral("T")), vbRetry);
    EXPECT_EQ(operador().MsgBox(QStringLiteral("dos"), 18, QString()), vbIgnore);
    // With the answer queue empty, the default applies, which is vbOK until it is changed.
    EXPECT_EQ(operador().MsgBox(QStringLiteral("tres"), vbYesNo, QString()), vbOK);
    op.respuestaPorDefecto = vbNo;
    EXPECT_EQ(operador().MsgBox(QStringLiteral("cuatro"), vbYesNo, QString()), vbNo);
    // The folder and file choosers take the two queued texts in order, so InputBox afterwards
    // answers an empty string.
    EXPECT_EQ(operador().ElegirCarpeta(QStringLiteral("Seleccionar Directorio"), nullptr), QStringLiteral("/tmp/x"));
    EXPECT_EQ(operador().ElegirArchivo(QStringLiteral("Abrir"), QStringLiteral("Texto |*.TXT")),
              QStringLiteral("a.txt"));
    EXPECT_EQ(operador().InputBox(QStringLiteral("?"), QString(), QString()), QString());
    // The queued date is returned whatever date is offered. With the queue empty the answer is an
    // invalid date.
    EXPECT_EQ(operador().ElegirFecha(QDate(2016, 1, 1)), QDate(2016, 2, 29));
    EXPECT_FALSE(operador().ElegirFecha(QDate()).isValid());

    // mensajes() holds only the four MsgBox calls. llamadas holds all nine calls in order: four
    // messages, two choosers, InputBox and two date requests. So index 4 is the folder chooser,
    // and index 5 keeps the file filter as its text.
    const QList<Llamada> m = op.mensajes();
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0].texto, QStringLiteral("uno"));
    EXPECT_EQ(m[0].titulo, QStringLiteral("T"));
    EXPECT_EQ(m[0].estilo, 18);
    EXPECT_EQ(m[1].titulo, QString());
    // The record keeps the answer actually given, here the changed default.
    EXPECT_EQ(m[3].respuesta, vbNo);
    ASSERT_EQ(op.llamadas.size(), 9);
    EXPECT_EQ(op.llamadas[4].tipo, QStringLiteral("ElegirCarpeta"));
    EXPECT_EQ(op.llamadas[4].titulo, QStringLiteral("Seleccionar Directorio"));
    EXPECT_EQ(op.llamadas[5].texto, QStringLiteral("Texto |*.TXT"));
}

TEST(operador_guionado, el_acceso_acepta_con_los_datos_encolados_o_cancela) {
    OperadorGuionado& op = instalarOperadorGuionado();
    DatosAcceso nuevos;
    nuevos.UserId = QStringLiteral("ana");
    nuevos.Plataforma = 1;
    // A queued refusal leaves the caller's data as it was; only an accepted entry copies its data
    // in.
    op.accesos << OperadorGuionado::RespuestaAcceso{false, nuevos} << OperadorGuionado::RespuestaAcceso{true, nuevos};
    DatosAcceso d;
    d.Servidor = QStringLiteral("srv");
    EXPECT_FALSE(operador().PedirAcceso(d));
    EXPECT_EQ(d.UserId, QString());
    EXPECT_TRUE(operador().PedirAcceso(d));
    EXPECT_EQ(d.UserId, QStringLiteral("ana"));
    EXPECT_EQ(d.Plataforma, 1);
    EXPECT_FALSE(operador().PedirAcceso(d));  // empty queue: cancel
    // Every call is logged with the data as it stood at that moment: the first with srv, the third
    // already carrying ana from the second.
    ASSERT_EQ(op.accesosMostrados.size(), 3);
    EXPECT_EQ(op.accesosMostrados[0].Servidor, QStringLiteral("srv"));
    EXPECT_EQ(op.accesosMostrados[2].UserId, QStringLiteral("ana"));
}

// Each description|patterns pair becomes "description (patterns)", with one space before the
// parenthesis. Pairs are joined by ;; and semicolons between patterns turn into spaces.
TEST(operador_qt, el_filtro_de_archivos_pasa_a_la_forma_de_qt) {
    EXPECT_EQ(OperadorQt::FiltroQt(QStringLiteral("Archivos de texto |*.TXT")),
              QStringLiteral("Archivos de texto (*.TXT)"));
    EXPECT_EQ(OperadorQt::FiltroQt(QStringLiteral("Texto|*.TXT|Datos|*.CSV;*.DAT")),
              QStringLiteral("Texto (*.TXT);;Datos (*.CSV *.DAT)"));
    // An empty filter stays empty.
    EXPECT_EQ(OperadorQt::FiltroQt(QString()), QString());
}

// The access dialog is a static hook shared by every OperadorQt, and without one PedirAcceso
// refuses. The test clears the hook at the end so later tests start without it.
TEST(operador_qt, sin_dialogo_de_acceso_instalado_responde_falso) {
    OperadorQt op;
    DatosAcceso d;
    OperadorQt::setDialogoAcceso(nullptr);
    EXPECT_FALSE(op.PedirAcceso(d));
    // The hook edits the caller's data in place, and its return value becomes the answer.
    OperadorQt::setDialogoAcceso([](DatosAcceso& x) {
        x.UserId = QStringLiteral("pepe");
        return true;
    });
    EXPECT_TRUE(op.PedirAcceso(d));
    EXPECT_EQ(d.UserId, QStringLiteral("pepe"));
    OperadorQt::setDialogoAcceso(nullptr);
}

// Presses, in the next modal message box, the button with the given standard role,
// after recording what the box shows.
struct Pulsador {
    explicit Pulsador(QMessageBox::StandardButton b) : boton(b) {}
    QMessageBox::StandardButton boton;
    // The buttons, icon, title, sorted captions and default button are copied before the click,
    // because clicking closes the box.
    QMessageBox::StandardButtons vistos;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QString titulo;
    QStringList leyendas;
    QMessageBox::StandardButton porDefecto = QMessageBox::NoButton;
    void armar() {
        // The zero timer is armed before MsgBox blocks, and it fires from inside the box's modal
        // loop.
        QTimer::singleShot(0, [this] { intentar(); });
    }
    void intentar() {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) {
            // The box may not be up yet when the timer fires, so this retries every 5 ms until it
            // is.
            QTimer::singleShot(5, [this] { intentar(); });
            return;
        }
        vistos = caja->standardButtons();
        icono = caja->icon();
        titulo = caja->windowTitle();
        for (QAbstractButton* b : caja->buttons()) leyendas.append(b->text());
        // Sorting makes the comparison independent of how the platform orders the buttons.
        leyendas.sort();
        // porDefecto stays NoButton when the box has no default button.
        if (caja->defaultButton()) porDefecto = caja->standardButton(caja->defaultButton());
        caja->button(boton)->click();
    }
};

TEST(operador_qt, el_cuadro_muestra_los_botones_del_estilo_y_responde_el_pulsado) {
    using B = QMessageBox;
    struct Caso {
        int estilo;
        B::StandardButtons botones;
        B::StandardButton pulsado;
        int respuesta;
        B::Icon icono;
    };
    // Each style shows exactly its standard buttons, and the pressed button's role becomes the
    // answer. Information, Critical and Question give their namesake icons, Exclamation gives
    // Warning, and no icon bit gives none.
    const Caso casos[] = {
        {vbOKOnly, B::Ok, B::Ok, vbOK, B::NoIcon},
        {vbOKCancel + vbInformation, B::Ok | B::Cancel, B::Cancel, vbCancel, B::Information},
        {vbAbortRetryIgnore + vbCritical, B::Abort | B::Retry | B::Ignore, B::Retry, vbRetry, B::Critical},
        {vbAbortRetryIgnore + vbCritical, B::Abort | B::Retry | B::Ignore, B::Ignore, vbIgnore, B::Critical},
        {vbAbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::Abort, vbAbort, B::NoIcon},
        {vbYesNoCancel + vbQuestion, B::Yes | B::No | B::Cancel, B::Yes, vbYes, B::Question},
        {vbYesNo + vbExclamation, B::Yes | B::No, B::No, vbNo, B::Warning},
        {vbRetryCancel, B::Retry | B::Cancel, B::Retry, vbRetry, B::NoIcon},
    };
    OperadorQt op;
    for (const Caso& c : casos) {
        Pulsador p(c.pulsado);
        p.armar();
        EXPECT_EQ(op.MsgBox(QStringLiteral("texto"), c.estilo, QString()), c.respuesta) << "estilo " << c.estilo;
        EXPECT_EQ(p.vistos, c.botones) << "estilo " << c.estilo;
        EXPECT_EQ(p.icono, c.icono) << "estilo " << c.estilo;
        // An empty title is shown as the program's title.
        EXPECT_EQ(p.titulo, QStringLiteral("RmAutoImpr"));
    }
}

TEST(operador_qt, el_boton_por_defecto_sigue_los_bits_256_y_512) {
    OperadorQt op;
    Pulsador p(QMessageBox::Cancel);
    p.armar();
    // Bit 512 makes the third button the default, here Cancel of Yes/No/Cancel. Bit 256 makes it
    // the second, here No of Yes/No.
    op.MsgBox(QStringLiteral("x"), vbYesNoCancel + 512, QStringLiteral("T"));
    EXPECT_EQ(p.porDefecto, QMessageBox::Cancel);
    EXPECT_EQ(p.titulo, QStringLiteral("T"));
    Pulsador q(QMessageBox::No);
    q.armar();
    op.MsgBox(QStringLiteral("x"), vbYesNo + 256, QString());
    EXPECT_EQ(q.porDefecto, QMessageBox::No);
}

// The Spanish captions for each button set are compared as sorted lists.
TEST(operador_qt, los_botones_llevan_las_leyendas_en_castellano) {
    OperadorQt op;
    Pulsador p(QMessageBox::Cancel);
    p.armar();
    op.MsgBox(QStringLiteral("x"), vbYesNoCancel, QString());
    EXPECT_EQ(p.leyendas, (QStringList{"Cancelar", "No", "Sí"}));
    Pulsador q(QMessageBox::Ignore);
    q.armar();
    op.MsgBox(QStringLiteral("x"), vbAbortRetryIgnore, QString());
    EXPECT_EQ(q.leyendas, (QStringList{"Anular", "Omitir", "Reintentar"}));
    Pulsador r(QMessageBox::Ok);
    r.armar();
    op.MsgBox(QStringLiteral("x"), vbOKCancel + vbInformation, QString());
    EXPECT_EQ(r.leyendas, (QStringList{"Aceptar", "Cancelar"}));
}
