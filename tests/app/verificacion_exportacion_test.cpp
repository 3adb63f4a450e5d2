// Both exports read their files back after writing, through the main window on real
// SQLite databases: the demo company and a month built to trip each rule of the
// authority's import. The exports' own messages stay; one more message and the report
// beside the files come only when something is found; the files keep their bytes.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include "app/frm_rm_auto_impr.h"
#include "app/verificacion/verificador.h"
#include "base/archivos.h"
#include "base/reloj.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/variable_entorno.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

// Every test reads what the operator was asked through this cast, so the program's operator must
// be the scripted one while these tests run; its recorded calls hold the messages the exports
// showed.
ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one instead of failing here.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "COMPRAS_ABR015.TXT 4 registro": file, line and field of each line of a report.
QStringList lineasDelInforme(const QString& ruta) {
    // Compiled once and shared by every call. A report line such as "COMPRAS_ABR015.TXT, línea 4,
    // campo registro, ..." becomes "COMPRAS_ABR015.TXT 4 registro". A line that does not match is
    // kept whole, so it shows up as itself when the lists differ.
    static const QRegularExpression inicio(QStringLiteral("^(\\S+), línea (\\d+), campo (\\S+),"));
    QStringList r;
    for (const QString& l : base::LeerLineas(ruta)) {
        const auto m = inicio.match(l);
        r << (m.hasMatch() ? m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3) : l);
    }
    return r;
}

// Each test gets its own copy of a database, an output folder and a TEMP folder under that copy's
// folder, and a fixed clock, so the names and stamps the exports write repeat from run to run.
class VerificacionDespuesDeExportar : public ::testing::Test {
  protected:
    void SetUp() override {
        // The end-of-program hook is set to one that does nothing with the status it gets; cargar
        // checks gSesion().Terminado to see a failed load instead.
        InstalarFinDelPrograma([](int) {});
        carpeta = base->carpeta() + QStringLiteral("/salida");
        temporal = base->carpeta() + QStringLiteral("/temp");
        QDir().mkpath(carpeta);
        QDir().mkpath(temporal);
        // TEMP points inside this test's folder, so temporary files made while exporting and
        // checking stay with this test's copy.
        qputenv("TEMP", temporal.toLocal8Bit());
        // The clock is fixed so anything stamped with the current time comes out the same on every
        // run.
        base::Reloj::Fijar(QDateTime(QDate(2026, 12, 1), QTime(17, 5, 9)));
    }
    // The session is pointed at this test's SQLite copy through the command line before Form_Load
    // reads it. The scripted calls are cleared afterwards, so mensajes() sees only what the export
    // under test showed.
    void cargar() {
        gSesion().LineaDeComandos =
            QStringLiteral("@server=sqlite;@dbname=") + base->ruta() + QStringLiteral(";@usuario=ana;@Password=x;");
        v.Form_Load();
        ASSERT_FALSE(gSesion().Terminado);
        guion().llamadas.clear();
    }
    // Year, period and folder are typed into the form as an operator would. The tests pair index 3
    // of the period list with files named MAR, and index 4 with files named ABR.
    void mes(int anio, int numero) {
        v.Campo(QStringLiteral("AÑO"))->setText(QString::number(anio));
        v.cmbCuatrimestre->setListIndex(numero);
        v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    }
    QStringList mensajes() const {
        QStringList r;
        for (const auto& m : guion().mensajes()) r << m.titulo + QStringLiteral(": ") + m.texto;
        return r;
    }
    QString final(const char* nombre) const { return carpeta + QLatin1Char('/') + QLatin1String(nombre); }
    // Hidden files are listed too, so a leftover hidden file would also break the exact list the
    // tests expect.
    QStringList archivosFinales() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }

    // The demo database is used by default. MesDificil swaps it in its constructor, which runs
    // before SetUp, so the folders made in SetUp belong to the swapped copy.
    std::unique_ptr<prueba::BaseDePrueba> base =
        std::make_unique<prueba::BaseDePrueba>(std::initializer_list<const char*>{}, /*demo*/ true);
    prueba::Variable temp{"TEMP", QByteArray()};
    QString carpeta, temporal;
    FrmRmAutoImpr v;
};

// A report left by another run sits beside the file beforehand. A clean export leaves only the
// data file, so the old report is gone and no second message is shown.
TEST_F(VerificacionDespuesDeExportar, remitos_de_la_demo_pasan_y_se_borra_un_informe_viejo) {
    cargar();
    QFile viejo(final("REMITOS_MAR_2015.txt.VERIFICACION.TXT"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("un informe de otra corrida\r\n");
    viejo.close();
    mes(2015, 3);
    EXPECT_EQ(v.ActualizarDatos(), base::Resultado::Escrito);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente los "
                                                     "archivos en : ") +
                                      carpeta + QStringLiteral(" ")});
    EXPECT_EQ(archivosFinales(), QStringList{QStringLiteral("REMITOS_MAR_2015.txt")});
}

// The demo month gives four refused lines. The export's own message, worded here without
// "satisfactoriamente", is checked only by its start, and the checker's message naming the report
// follows it.
TEST_F(VerificacionDespuesDeExportar, compras_de_la_demo_muestran_lo_que_la_demo_trae_a_proposito) {
    cargar();
    mes(2015, 3);
    EXPECT_EQ(v.ActualizarDatosCompras(), base::Resultado::EscritoConObservaciones);
    const QString informe = final("COMPRAS_MAR015.TXT.VERIFICACION.TXT");
    const QStringList m = mensajes();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Aviso al operador!!!: Se han generado los archivos en : ")))
        << m[0].toStdString();
    EXPECT_EQ(m[1], QStringLiteral("Aviso al operador!!!: Verificación de los archivos generados: 4 línea(s) serían "
                                   "rechazadas por la importación y 0 línea(s) son dudosas. El informe está en : ") +
                        informe + QStringLiteral(" "));
    EXPECT_EQ(lineasDelInforme(informe), (QStringList{
                                             QStringLiteral("COMPRAS_MAR015.TXT 6 TipoComprobante"),  // CBCT A
                                             QStringLiteral("COMPRAS_MAR015.TXT 8 Total"),  // 9 over its parts
                                             QStringLiteral("COMPRAS_MAR015.TXT 9 Total"),  // 5 % left out
                                             QStringLiteral("COMPRAS_MAR015Alicuota.TXT 8 TipoComprobante"),
                                         }));
}

class MesDificil : public VerificacionDespuesDeExportar {
  protected:
    MesDificil() {
        base = std::make_unique<prueba::BaseDePrueba>(std::initializer_list<const char*>{"compras_mes_dificil.sql"});
    }
};

// Thirteen refused lines: nine in the voucher file and four in the rate file. The voucher file
// reads as ten lines because one name's line break splits a record in two.
TEST_F(MesDificil, cada_regla_rota_es_una_linea_del_informe_y_los_archivos_no_cambian) {
    cargar();
    mes(2015, 4);
    EXPECT_EQ(v.ActualizarDatosCompras(), base::Resultado::EscritoConObservaciones);
    const QStringList m = mensajes();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente los archivos en : ") +
                        carpeta + QStringLiteral(" "));
    EXPECT_TRUE(
        m[1].contains(QStringLiteral(": 13 línea(s) serían rechazadas por la importación y 0 línea(s) son dudosas.")))
        << m[1].toStdString();
    const QString informe = final("COMPRAS_ABR015.TXT.VERIFICACION.TXT");
    EXPECT_EQ(lineasDelInforme(informe),
              (QStringList{
                  QStringLiteral("COMPRAS_ABR015.TXT 1 TipoComprobante"),  // CBCT A: "0R "
                  QStringLiteral("COMPRAS_ABR015.TXT 2 TipoComprobante"),  // no receipt book: "   "
                  QStringLiteral("COMPRAS_ABR015.TXT 3 NumeroVendedor"),   // 80 with a wrong check digit
                  QStringLiteral("COMPRAS_ABR015.TXT 4 registro"),         // the name's line break ...
                  QStringLiteral("COMPRAS_ABR015.TXT 5 registro"),         // ... splits the record
                  QStringLiteral("COMPRAS_ABR015.TXT 6 NombreVendedor"),   // tab
                  QStringLiteral("COMPRAS_ABR015.TXT 7 Total"),            // 14 digits cut
                  QStringLiteral("COMPRAS_ABR015.TXT 9 Total"),            // negative VAT of slot 2 left out
                  QStringLiteral("COMPRAS_ABR015.TXT 10 Total"),           // slot 3 after a slot at 0 left out
                  QStringLiteral("COMPRAS_ABR015Alicuota.TXT 1 TipoComprobante"),
                  QStringLiteral("COMPRAS_ABR015Alicuota.TXT 2 TipoComprobante"),
                  QStringLiteral("COMPRAS_ABR015Alicuota.TXT 4 Numero"),  // its voucher line is broken
                  QStringLiteral("COMPRAS_ABR015Alicuota.TXT 7 Iva"),     // 3 % written as 27 %
              }));
    // The checker only reads: the files are the writer's, record for record, and a
    // second check writes the same report.
    const QByteArray comprobantes = leer(final("COMPRAS_ABR015.TXT"));
    const QByteArray alicuotas = leer(final("COMPRAS_ABR015Alicuota.TXT"));
    // The voucher file holds nine records of 327 bytes and the rate file ten of 86. The byte count
    // still matches whole records although the voucher file reads as ten lines.
    EXPECT_EQ(comprobantes.size(), 9 * 327);
    EXPECT_EQ(alicuotas.size(), 10 * 86);
    const QByteArray primero = leer(informe);
    // Called directly with both data paths and the same report path, so the report just read is
    // overwritten by this second check.
    verificacion::VerificarDespuesDeExportar({final("COMPRAS_ABR015.TXT"), final("COMPRAS_ABR015Alicuota.TXT")},
                                             informe);
    EXPECT_EQ(leer(final("COMPRAS_ABR015.TXT")), comprobantes);
    EXPECT_EQ(leer(final("COMPRAS_ABR015Alicuota.TXT")), alicuotas);
    EXPECT_EQ(leer(informe), primero);
}

}  // namespace
