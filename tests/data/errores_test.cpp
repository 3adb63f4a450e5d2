// The two error dialogs of the program: ControlErrores (log in the temporary folder,
// opened before the dialog) and TratamientoErrores of DB_Dll (log in gLogErr or the
// program's folder): their titles, messages, styles, answers and log lines.
#include <gtest/gtest.h>
#include "tests/common/contenido_archivo.h"
#include "tests/common/variable_entorno.h"
#include "tests/common/guion.h"
#include "tests/common/impresion.h"
#include <QFile>
#include <QFileInfo>
#include <optional>
#include "base/entorno.h"
#include "base/reloj.h"
#include "data/global.h"
#include "tests/common/carpeta_temporal.h"
#include "ui/operador_guionado.h"

namespace {

using prueba::Guion;

// The file's bytes (std::string so that a difference prints as text).
std::string Contenido(const QString& ruta) { return prueba::Contenido(ruta).toStdString(); }

using prueba::Variables;

// Fixed clock time; the log lines print it month first, as 08-31-2015 17:05:09.
const QDateTime kMomento(QDate(2015, 8, 31), QTime(17, 5, 9));

// "Respondió" in Windows-1252.
std::string Linea(const char* texto) {
    // Builds one expected log line ending in CRLF; the logs are compared as raw bytes.
    return (QByteArray(texto).replace("Respondio", "Respondi\xF3") + "\r\n").toStdString();
}

TEST(TratamientoErrores, titulo_mensaje_estilo_y_linea_del_log_en_gLogErr) {
    prueba::CarpetaTemporal carpeta;
    base::Reloj::Fijar(kMomento);
    // The program folder is a subfolder, so the last check can show that QVERR.LOG is not written
    // there once gLogErr is set.
    base::Entorno::FijarCarpetaPrograma(carpeta.archivo(QStringLiteral("programa")));
    // Guion hands out dialog answers from this queue in order and records each dialog's text,
    // title and style.
    Guion().respuestas.enqueue(ui::vbRetry);
    DB_Dll& db = DBMain();
    db.ArchivoErrores(carpeta.archivo(QStringLiteral("errores.log")));
    EXPECT_EQ(db.gLogErr, carpeta.archivo(QStringLiteral("errores.log")));

    // The blanks around the description are trimmed in both the dialog and the log. The title is
    // the source, ' - ', the routine, then ' Aviso al operador!!! ' with its trailing space. Style
    // 18 reaches the dialog unchanged, and vbRetry is logged as Reintentar. The source does not
    // appear in the log line.
    const int r =
        db.TratamientoErrores(base::Error(3709, QStringLiteral("  Conexion perdida  "), QStringLiteral("Proyecto")), 18,
                              QStringLiteral("Cfg"));
    EXPECT_EQ(r, ui::vbRetry);
    ASSERT_EQ(Guion().mensajes().size(), 1);
    const ui::Llamada m = Guion().mensajes().first();
    EXPECT_EQ(m.texto, QStringLiteral("Ha ocurrido el Siguiente Error (3709) Conexion perdida"));
    EXPECT_EQ(m.titulo, QStringLiteral("Proyecto - Cfg Aviso al operador!!! "));
    EXPECT_EQ(m.estilo, 18);
    EXPECT_EQ(Contenido(carpeta.archivo(QStringLiteral("errores.log"))),
              Linea("08-31-2015 17:05:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (3709) Conexion perdida "
                    "Respondio : Reintentar"));
    EXPECT_FALSE(QFileInfo::exists(carpeta.archivo(QStringLiteral("programa/QVERR.LOG"))));
}

TEST(TratamientoErrores, sin_gLogErr_agrega_al_QVERR_de_la_carpeta_del_programa) {
    prueba::CarpetaTemporal carpeta;
    base::Reloj::Fijar(kMomento);
    base::Entorno::FijarCarpetaPrograma(carpeta.ruta());
    Guion().respuestas << ui::vbIgnore << ui::vbOK;
    // With no gLogErr, each call appends one line to QVERR.LOG in the program folder, in call
    // order.
    DB_Dll& db = DBMain();
    // No routine name, a negative number; then the OK-only style.
    EXPECT_EQ(db.TratamientoErrores(base::Error(-2147217900, QStringLiteral("Sintaxis"), QStringLiteral("Proyecto"))),
              ui::vbIgnore);
    // vbOKOnly reaches the dialog as style 0, and the vbOK answer logs nothing after 'Respondio :
    // '.
    EXPECT_EQ(db.TratamientoErrores(base::Error(13, QStringLiteral("No coinciden"), QStringLiteral("Proyecto")),
                                    ui::vbOKOnly, QStringLiteral("X")),
              ui::vbOK);
    // Without a routine the title is just the source, and the first log line has 'Rutina:'
    // followed by two spaces where the second has ' - X'; the negative number keeps its sign.
    EXPECT_EQ(Guion().mensajes().value(0).titulo, QStringLiteral("Proyecto Aviso al operador!!! "));
    EXPECT_EQ(Guion().mensajes().value(0).texto,
              QStringLiteral("Ha ocurrido el Siguiente Error (-2147217900) Sintaxis"));
    EXPECT_EQ(Guion().mensajes().value(1).estilo, 0);
    EXPECT_EQ(
        Contenido(carpeta.archivo(QStringLiteral("QVERR.LOG"))),
        Linea(
            "08-31-2015 17:05:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147217900) Sintaxis Respondio : Ignorar") +
            Linea(
                "08-31-2015 17:05:09 Rutina: - X Mensaje Ha ocurrido el Siguiente Error (13) No coinciden Respondio : "));
}

TEST(TratamientoErrores, error_cero_no_muestra_ni_escribe_nada) {
    prueba::CarpetaTemporal carpeta;
    base::Entorno::FijarCarpetaPrograma(carpeta.ruta());
    // Error number 0 returns 0 at once, with no dialog call of any kind and, unlike
    // ControlErrores, no log file.
    EXPECT_EQ(DBMain().TratamientoErrores(base::Error(0, QStringLiteral("nada"))), 0);
    EXPECT_TRUE(Guion().llamadas.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(carpeta.archivo(QStringLiteral("QVERR.LOG"))));
}

TEST(TratamientoErrores, log_que_no_se_puede_escribir_no_impide_la_respuesta) {
    prueba::CarpetaTemporal carpeta;
    Guion().respuestas.enqueue(ui::vbAbort);
    // The log path lies under folders that do not exist; the failed write neither throws nor stops
    // the answer from being returned.
    DBMain().gLogErr = carpeta.archivo(QStringLiteral("no/existe/errores.log"));
    EXPECT_EQ(DBMain().TratamientoErrores(base::Error(5, QStringLiteral("x"))), ui::vbAbort);
}

TEST(ControlErrores, escribe_en_la_carpeta_de_TEMP_sin_sus_blancos) {
    prueba::CarpetaTemporal carpeta;
    Variables v;
    // ControlErrores trims the blanks around TEMP, and TMP is ignored while TEMP has a value.
    v.Fijar("TEMP", QStringLiteral("  ") + carpeta.ruta() + QStringLiteral("  "));
    v.Fijar("TMP", QStringLiteral("cualquiera"));
    base::Reloj::Fijar(kMomento);
    Guion().respuestas.enqueue(ui::vbAbort);
    // ArchivoControlErrores gives the same path that ControlErrores writes to: trimmed TEMP plus
    // QVERR.LOG.
    EXPECT_EQ(ArchivoControlErrores(), carpeta.archivo(QStringLiteral("QVERR.LOG")));

    const int r =
        ControlErrores(base::Error(3265, QStringLiteral("Elemento no encontrado"), QStringLiteral("RmAutoImpr")), 18,
                       QStringLiteral("MenuExes"));
    EXPECT_EQ(r, ui::vbAbort);
    EXPECT_EQ(Guion().mensajes().value(0).titulo, QStringLiteral("RmAutoImpr - MenuExes Aviso al operador!!! "));
    EXPECT_EQ(Guion().mensajes().value(0).estilo, 18);
    EXPECT_EQ(Contenido(carpeta.archivo(QStringLiteral("QVERR.LOG"))),
              Linea("08-31-2015 17:05:09 Rutina: - MenuExes Mensaje Ha ocurrido el Siguiente Error (3265) Elemento no "
                    "encontrado Respondio : Abortar"));
}

// Without TEMP the log is the user's own, not in a folder that TMP or TMPDIR may share
// with other users.
TEST(ControlErrores, sin_TEMP_escribe_en_la_carpeta_de_estado_del_usuario) {
    prueba::CarpetaTemporal carpeta;
    Variables v;
    // TEMP holding only blanks counts as unset, so the log goes under XDG_STATE_HOME; TMP and
    // TMPDIR point at a folder that stays unused.
    v.Fijar("TEMP", QStringLiteral("  "));
    v.Fijar("TMP", carpeta.archivo(QStringLiteral("tmp")));
    v.Fijar("TMPDIR", carpeta.archivo(QStringLiteral("tmp")));
    v.Fijar("XDG_STATE_HOME", carpeta.archivo(QStringLiteral("estado")));
    Guion().respuestas.enqueue(ui::vbYes);
    EXPECT_EQ(ControlErrores(base::Error(-1, QStringLiteral("x"), QStringLiteral("P")), ui::vbYesNo), ui::vbYes);
    // The clock is not fixed here, so only the end of the line is checked; the answer word for
    // vbYes is encoded the same way as the accent in Respondio.
    const std::string log = Contenido(carpeta.archivo(QStringLiteral("estado/zorvsuite/QVERR.LOG")));
    EXPECT_TRUE(log.ends_with("Rutina:  Mensaje Ha ocurrido el Siguiente Error (-1) x Respondi\xF3 : S\xED\r\n"))
        << log;
}

TEST(ControlErrores, error_cero_crea_el_log_vacio_y_no_muestra_nada) {
    prueba::CarpetaTemporal carpeta;
    Variables v;
    v.Fijar("TEMP", carpeta.ruta());
    // Unlike TratamientoErrores, error 0 still creates QVERR.LOG, left empty, while it shows
    // nothing and returns 0.
    EXPECT_EQ(ControlErrores(base::Error(0, QStringLiteral("nada"))), 0);
    EXPECT_TRUE(Guion().llamadas.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(carpeta.archivo(QStringLiteral("QVERR.LOG"))));
    EXPECT_EQ(Contenido(carpeta.archivo(QStringLiteral("QVERR.LOG"))), "");
}

TEST(ControlErrores, log_que_no_se_puede_abrir_no_se_vuelve_una_falla_nueva) {
    prueba::CarpetaTemporal carpeta;
    Variables v;
    // TEMP names a missing folder, so the log cannot be opened; the call must still show its one
    // dialog and return the answer without throwing.
    v.Fijar("TEMP", carpeta.archivo(QStringLiteral("no/existe")));
    Guion().respuestas.enqueue(ui::vbIgnore);
    int r = 0;
    EXPECT_NO_THROW(r = ControlErrores(base::Error(53, QStringLiteral("Archivo no encontrado"))));
    EXPECT_EQ(r, ui::vbIgnore);
    EXPECT_EQ(Guion().mensajes().size(), 1);
}

TEST(ControlErrores, manejador_de_pasos_repite_y_sigue_segun_la_respuesta) {
    prueba::CarpetaTemporal carpeta;
    Variables v;
    v.Fijar("TEMP", carpeta.ruta());
    Guion().respuestas << ui::vbRetry << ui::vbIgnore;
    int intentos = 0;
    bool ultimo = false;
    // EjecutarPasos runs the steps in order and passes each thrown base::Error to the handler; the
    // dialog answer decides whether the step runs again or the next one starts. It returns true
    // here even though a failure was ignored.
    const bool completo = base::EjecutarPasos({
                                                  [&] {
                                                      // Calls 1 and 2 throw and a third would succeed, but
                                                      // Ignore after the second failure moves on first, so
                                                      // intentos stays at 2.
                                                      if (++intentos < 3)
                                                          throw base::Error(91, QStringLiteral("falla"));
                                                  },
                                                  [&] { ultimo = true; },
                                              },
                                              ManejadorControlErrores(QStringLiteral("Prueba")));
    // Retry ran the step again; Ignore went on with the next one.
    EXPECT_EQ(intentos, 2);
    EXPECT_TRUE(ultimo);
    EXPECT_TRUE(completo);
    // The thrown error has no source, yet the title starts with RmAutoImpr, followed by the
    // routine given to ManejadorControlErrores.
    EXPECT_EQ(Guion().mensajes().value(0).titulo, QStringLiteral("RmAutoImpr - Prueba Aviso al operador!!! "));
}

}  // namespace
