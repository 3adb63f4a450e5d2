// The purchases VAT book files of a month, written through the main window on a real
// SQLite database and compared byte for byte with records checked by hand: each voucher
// of the fixture is there for one rule.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <unistd.h>
#include "ado/registro_sentencias.h"
#include "app/frm_rm_auto_impr.h"
#include "base/archivo_completo.h"
#include "base/archivos.h"
#include "base/regional.h"
#include "base/reloj.h"
#include "companion/zorvkit.h"
#include "purchases/registro_comprobante.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/variable_entorno.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

// static_cast with no check: the operator installed for the tests has to be an OperadorGuionado,
// or every use of guion() is undefined.
ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    // A file that cannot be opened reads as empty, so an expectation of an empty QByteArray holds
    // whether the file is empty or absent.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fifteen '0' characters, a zero amount field of the voucher record.
const QByteArray k15(15, '0');

// A voucher record of the fixture: every amount but the total is 0.
QByteArray comprobante(const char* fecha, const char* tipo, const char* sucursal, const char* numero,
                       const char* codigoVendedor, const char* vendedor, const QByteArray& nombre, const char* total,
                       const char* alicuotas) {
    // Field widths add up to 327 bytes with the CRLF:
    // 8+3+5+20+16+2+20+30+15+7×15+3+10+1+1+15+15+11+30+15+2; the tests below use 327 as the record
    // length.
    return QByteArray(fecha) + tipo + sucursal + numero + QByteArray(16, ' ') + codigoVendedor + vendedor +
           nombre.leftJustified(30, ' ') + total + k15 + k15 + k15 + k15 + k15 + k15 + k15 + "PES" + "0001000000" +
           alicuotas + "0" + k15 + k15 + QByteArray(11, '0') + QByteArray(30, ' ') + k15 + "\r\n";
}

QByteArray alicuota(const char* tipo, const char* sucursal, const char* numero, const char* codigoVendedor,
                    const char* vendedor, const char* neto, const char* codigo, const char* iva) {
    // A rate line is 86 bytes with the CRLF: 3+5+20+2+20+15+4+15+2.
    return QByteArray(tipo) + sucursal + numero + codigoVendedor + vendedor + neto + codigo + iva + "\r\n";
}

// Twenty-character seller numbers as the records carry them.
const char* kAcme = "00000000030500001093";
const char* kCeros = "00000000000000000000";

// March 2015 of tests/fixtures/compras.sql, in date order; the point of sale 0000 and
// the April invoice are not there.
QByteArray comprobantesDeMarzo() {
    // Four records; the count of rate lines of each voucher ("1", "1", "2", "1") is the last
    // argument and must agree with alicuotasDeMarzo.
    return comprobante("20150302", "001", "00003", "00000000000000001234", "80", kAcme, "ACME", "000000000012100",
                       "1") +
           // B credit note, seller by DNI: "99" and twenty zeros; stored negative,
           // written absolute; the name cut to 30 bytes, "Ñ" one byte.
           comprobante("20150309", "008", "00001", "00000000000000000077", "99", kCeros,
                       QByteArray("Kiosco El \xD1"
                                  "and\xFA"
                                  " y Compa\xF1"
                                  "\xED"
                                  "a de "),
                       "000000000006050", "1") +
           // Slot 2 at 0 before slot 3: two rate lines.
           comprobante("20150312", "001", "00005", "00000000000000000555", "80", "00000000027303030307",
                       "Servicios SRL", "000000000023000", "2") +
           // A type of the suite's own: its code from the receipt book, zero-filled.
           comprobante("20150320", "060", "00007", "00000000000000000321", "80", kAcme, "Acopio", "000000000011050",
                       "1");
}

// One line per voucher, plus a second one for voucher 555 with a zero net and tax, which is why
// its record carries "2".
QByteArray alicuotasDeMarzo() {
    return alicuota("001", "00003", "00000000000000001234", "80", kAcme, "000000000010000", "0005", "000000000002100") +
           alicuota("008", "00001", "00000000000000000077", "99", kCeros, "000000000005000", "0005",
                    "000000000001050") +
           alicuota("001", "00005", "00000000000000000555", "80", "00000000027303030307", "000000000010000", "0005",
                    "000000000002100") +
           alicuota("001", "00005", "00000000000000000555", "80", "00000000027303030307", "000000000000000", "0003",
                    "000000000000000") +
           alicuota("060", "00007", "00000000000000000321", "80", kAcme, "000000000010000", "0004", "000000000001050");
}

// Each test goes SetUp, then its own changes to the database or folders, then cargar, then
// exportar; cargar has to come after the changes, since the form loads from the database.
class Compras : public ::testing::Test {
  protected:
    void SetUp() override {
        // Replaces the end-of-program handler with one that ignores the code it is given.
        InstalarFinDelPrograma([](int) {});
        carpeta = base.carpeta() + QStringLiteral("/salida");
        temporal = base.carpeta() + QStringLiteral("/temp");
        QDir().mkpath(carpeta);
        QDir().mkpath(temporal);
        // The clock is fixed, so the working files, named from the day, month, year, hour, minute
        // and second digits, have names the tests can spell out.
        base::Reloj::Fijar(QDateTime(QDate(2026, 12, 1), QTime(17, 5, 9)));
    }
    void cargar() {
        // Form_Load reads the session's command line, so it is set first; the server and database
        // name point it at this test's SQLite file.
        gSesion().LineaDeComandos =
            QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;");
        v.Form_Load();
        ASSERT_FALSE(gSesion().Terminado);
        // Clears what loading showed, so the message counts below see only the export's own
        // messages.
        guion().llamadas.clear();
    }
    // The month is chosen by list index; the export itself runs in ActualizarDatosCompras and its
    // result says whether it wrote, wrote with findings, was refused or was cancelled.
    base::Resultado exportar(const QString& anio, int mes, const QString& destino) {
        v.Campo(QStringLiteral("AÑO"))->setText(anio);
        v.cmbCuatrimestre->setListIndex(mes);
        v.Campo(QStringLiteral("AÑO"))->setText(anio);
        v.Campo(QStringLiteral("Carpeta"))->setText(destino);
        return v.ActualizarDatosCompras();
    }
    // "title: text" of the last message shown, or an empty string when none was shown.
    QString ultimoMensaje() const {
        const auto m = guion().mensajes();
        return m.isEmpty() ? QString() : m.last().titulo + QStringLiteral(": ") + m.last().texto;
    }
    QString final(const char* nombre) const { return carpeta + QLatin1Char('/') + QLatin1String(nombre); }
    // Hidden files are included, so a leftover dot file in the destination would also show up in
    // the list.
    QStringList archivosFinales() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }
    // The export's own files in the temporary folder (the start-up keeps others there).
    QStringList archivosDeTrabajo() const {
        // Only the export's own patterns are listed, because other files already sit in the
        // temporary folder from start-up.
        return QDir(temporal).entryList(
            {QStringLiteral("*.TMP"), QStringLiteral("*ERROR.TXT"), QStringLiteral("*.parcial")},
            QDir::Files | QDir::Hidden);
    }

    // A database loaded with the compras.sql fixture, so every test starts from the same vouchers.
    prueba::BaseDePrueba base{{"compras.sql"}};
    // Each test then points TEMP at its own temporary folder with qputenv before loading the form.
    prueba::Variable temp{"TEMP", QByteArray()};
    QString carpeta, temporal;
    FrmRmAutoImpr v;
};

// Runs with each locale given as the parameter, so the bytes written have to be the same whichever
// regional settings are in force.
class MesPorLaVentana : public Compras, public ::testing::WithParamInterface<std::string> {};

TEST_P(MesPorLaVentana, marzo_escribe_los_dos_archivos_y_la_lista_de_errores) {
    qputenv("TEMP", temporal.toLocal8Bit());
    cargar();
    // Set after cargar, so this locale is the one in force during the export itself.
    base::Regional::establecer(base::Regional::desdeLocale(QString::fromStdString(GetParam())));
    // Records every statement the export sends; the first one shows the date range, the filter on
    // totals above 0.01 in absolute value, and the order by date.
    ado::RegistroSentencias::Iniciar();
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, carpeta), base::Resultado::EscritoConObservaciones);
    const QStringList sentencias = ado::RegistroSentencias::Sentencias();
    ado::RegistroSentencias::Detener();
    EXPECT_EQ(sentencias.value(0),
              QStringLiteral("SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= '01/03/2015' AND FECHA <= "
                             "'31/03/2015' AND abs(LIVA_TOTAL)>0.01 order by fecha"));

    EXPECT_EQ(leer(final("COMPRAS_MAR015.TXT")), comprobantesDeMarzo());
    EXPECT_EQ(leer(final("COMPRAS_MAR015Alicuota.TXT")), alicuotasDeMarzo());
    // Beside them, the check's report: voucher 555's slot 3 is not in the rate file.
    EXPECT_EQ(archivosFinales(),
              (QStringList{QStringLiteral("COMPRAS_MAR015.TXT"), QStringLiteral("COMPRAS_MAR015.TXT.VERIFICACION.TXT"),
                           QStringLiteral("COMPRAS_MAR015Alicuota.TXT")}));
    // The working files stay in the temporary folder, named after the moment.
    EXPECT_EQ(leer(temporal + QStringLiteral("/01122026170509.TMP")), comprobantesDeMarzo());
    // The rate file's working copy has the same moment's name with a "1" appended.
    EXPECT_EQ(leer(temporal + QStringLiteral("/011220261705091.TMP")), alicuotasDeMarzo());
    // The error list is named after the day only, with no time, unlike the working files.
    const QString errores = temporal + QStringLiteral("/01122026ERROR.TXT");
    EXPECT_EQ(leer(errores),
              QByteArray("Totales incorrectos: FCC0005-555 A Cuenta 2105 Servicios SRL , 230 ; 0 ; 200 ; "
                         "0 ; 0 ; 0 ;  ; 0 26 DIFERENCIA 4\r\n"));

    // The export's own message, then the check's.
    const auto mensajes = guion().mensajes();
    // Exactly two messages: the export's notice, then the check's report.
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_EQ(mensajes[0].titulo + QStringLiteral(": ") + mensajes[0].texto,
              QStringLiteral("Aviso al operador!!!: Se han generado los archivos en : ") + carpeta +
                  QStringLiteral(" \r\npero se detectaron errores, por favor corrija los mismos y vuelva "
                                 "a generar el archivo! "));
    EXPECT_EQ(mensajes[0].estilo, 32);
    EXPECT_TRUE(
        ultimoMensaje().startsWith(QStringLiteral("Aviso al operador!!!: Verificación de los archivos generados: 1 "
                                                  "línea(s) serían rechazadas")))
        << ultimoMensaje().toStdString();
    // The progress window is closed by the end, and it keeps the title the export gave it.
    EXPECT_FALSE(ZkAvance().Abierto());
    EXPECT_EQ(ZkAvance().Titulo(), QStringLiteral("Generando Archivo CITI COMPRAS"));
}

INSTANTIATE_TEST_SUITE_P(Compras, MesPorLaVentana, ::testing::Values(std::string("es_AR"), std::string("en_US")),
                         [](const auto& i) { return i.param; });

TEST_F(Compras, mes_que_cierra_informa_exito_y_reemplaza_los_archivos_anteriores) {
    qputenv("TEMP", temporal.toLocal8Bit());
    // Total 121: the parts the files carry (slot 3 after a slot at 0 is not written), so
    // neither the totals check nor the check after writing finds anything.
    base.Ejecutar(QStringLiteral("UPDATE LIBROIVACOMPRAS SET Liva_Total = 121 WHERE Numero = '555';"));
    // The earlier files hold "viejo"; the equality below shows the export replaced them.
    base::EscribirLinea(final("COMPRAS_MAR015.TXT"), QStringLiteral("viejo"), false);
    base::EscribirLinea(final("COMPRAS_MAR015Alicuota.TXT"), QStringLiteral("viejo"), false);
    cargar();
    // The destination ends in "/", and the success message repeats it exactly as typed.
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, carpeta + QStringLiteral("/")), base::Resultado::Escrito);
    EXPECT_EQ(ultimoMensaje(),
              QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente los archivos en : ") + carpeta +
                  QStringLiteral("/ "));
    EXPECT_EQ(leer(final("COMPRAS_MAR015Alicuota.TXT")), alicuotasDeMarzo());
    // Four records of 327 bytes.
    EXPECT_EQ(leer(final("COMPRAS_MAR015.TXT")).size(), 4 * 327);
    EXPECT_EQ(leer(temporal + QStringLiteral("/01122026ERROR.TXT")), QByteArray());
}

// Two runs in the same second name the same working files: the second one replaces
// them whole, so no record of the first run is left behind its own.
TEST_F(Compras, archivos_de_trabajo_del_mismo_segundo_se_reemplazan_enteros) {
    qputenv("TEMP", temporal.toLocal8Bit());
    // Both working files are filled first with 5000 bytes, more than the new content; equality
    // below shows each file was cut to the new content and not just written over from its start.
    base::ReemplazarArchivo(temporal + QStringLiteral("/01122026170509.TMP"), QByteArray(5000, 'x'));
    base::ReemplazarArchivo(temporal + QStringLiteral("/011220261705091.TMP"), QByteArray(5000, 'x'));
    cargar();
    exportar(QStringLiteral("2015"), 3, carpeta);
    EXPECT_EQ(leer(temporal + QStringLiteral("/01122026170509.TMP")), comprobantesDeMarzo());
    EXPECT_EQ(leer(final("COMPRAS_MAR015.TXT")), comprobantesDeMarzo());
    EXPECT_EQ(leer(final("COMPRAS_MAR015Alicuota.TXT")), alicuotasDeMarzo());
}

TEST_F(Compras, solo_puntos_de_venta_0000_dejan_archivos_vacios) {
    qputenv("TEMP", temporal.toLocal8Bit());
    // Only point-of-sale 0000 vouchers are left, and none of them is exported, so both files are
    // created with no bytes and nothing is found to report.
    base.Ejecutar(QStringLiteral("DELETE FROM LIBROIVACOMPRAS WHERE Sucursal <> '0000';"));
    cargar();
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, carpeta), base::Resultado::Escrito);
    EXPECT_TRUE(QFile::exists(final("COMPRAS_MAR015.TXT")));
    EXPECT_TRUE(QFile::exists(final("COMPRAS_MAR015Alicuota.TXT")));
    EXPECT_EQ(QFileInfo(final("COMPRAS_MAR015.TXT")).size(), 0);
    EXPECT_EQ(QFileInfo(final("COMPRAS_MAR015Alicuota.TXT")).size(), 0);
}

TEST_F(Compras, sin_carpeta_destino_los_archivos_quedan_en_la_carpeta_temporal) {
    qputenv("TEMP", temporal.toLocal8Bit());
    cargar();
    // With no destination nothing is copied anywhere; the working files are still written, and the
    // message names an empty folder between ": " and " \r\n".
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, QString()), base::Resultado::EscritoConObservaciones);
    EXPECT_TRUE(archivosFinales().isEmpty());
    EXPECT_EQ(leer(temporal + QStringLiteral("/01122026170509.TMP")), comprobantesDeMarzo());
    EXPECT_TRUE(
        ultimoMensaje().startsWith(QStringLiteral("Aviso al operador!!!: Se han generado los archivos en :  \r\n")));
}

struct CasoValidacion {
    const char* nombre;
    const char* anio;
    // With -1 the month list is left as cargar left it.
    int mes;  // -1: none chosen
    const char* mensaje;
};
void PrintTo(const CasoValidacion& c, std::ostream* os) { *os << c.nombre; }

class ValidacionesCompras : public Compras, public ::testing::WithParamInterface<CasoValidacion> {};

TEST_P(ValidacionesCompras, avisa_y_no_escribe_nada) {
    qputenv("TEMP", temporal.toLocal8Bit());
    cargar();
    const CasoValidacion& c = GetParam();
    if (c.mes >= 0) v.cmbCuatrimestre->setListIndex(c.mes);
    v.Campo(QStringLiteral("AÑO"))->setText(QString::fromUtf8(c.anio));
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    // Cleared again after filling the fields, so the single message counted below comes from the
    // export call.
    guion().llamadas.clear();
    EXPECT_EQ(v.ActualizarDatosCompras(), base::Resultado::Rechazado);
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(ultimoMensaje(), QString::fromUtf8(c.mensaje));
    EXPECT_EQ(guion().mensajes().last().estilo, 16);
    EXPECT_TRUE(archivosFinales().isEmpty());
    // A refusal comes before any working file is written, not only before the copy to the
    // destination.
    EXPECT_TRUE(archivosDeTrabajo().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Compras, ValidacionesCompras,
    ::testing::Values(
        CasoValidacion{"sin_mes", "2015", -1, "AVISO AL OPERADOR: Debe seleccionar un cuatrimestre a informar!!! "},
        CasoValidacion{"sin_anio", "", 3, "AVISO AL OPERADOR: Debe seleccionar el Año del cuatrimestre a informar!!! "},
        CasoValidacion{"anio_1899", "1899", 3, "AVISO AL OPERADOR: Debe informar un AÑO VALIDO!!! "},
        CasoValidacion{"anio_2051", "2051", 3, "AVISO AL OPERADOR: Debe informar un AÑO VALIDO!!! "},
        CasoValidacion{"anio_1900_pasa_y_no_hay_datos", "1900", 3, "Aviso al operador!!!: NO HAY DATOS PARA LISTAR!!!"},
        CasoValidacion{"anio_2050_pasa_y_no_hay_datos", "2050", 3, "Aviso al operador!!!: NO HAY DATOS PARA LISTAR!!!"},
        CasoValidacion{"abril_sin_datos_del_mes", "2015", 6, "Aviso al operador!!!: NO HAY DATOS PARA LISTAR!!!"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Compras, carpeta_inexistente_avisa_y_no_escribe_nada) {
    qputenv("TEMP", temporal.toLocal8Bit());
    cargar();
    const QString inexistente = carpeta + QStringLiteral("/no/existe");
    // A missing destination is refused before anything is written to the temporary folder.
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, inexistente), base::Resultado::Rechazado);
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Aviso al Operador: No se pueden grabar los archivos en la carpeta ") +
                                   inexistente +
                                   QStringLiteral(". Verifique que exista y que tenga permiso de escritura."));
    EXPECT_TRUE(archivosDeTrabajo().isEmpty());
}

// A null CUIT is a failure of the run: abandoned at the dialog, nothing is copied and
// the previous files stay; passed over, the run goes on to the end.
TEST_F(Compras, falla_abandonada_deja_los_archivos_anteriores_y_no_informa_exito) {
    qputenv("TEMP", temporal.toLocal8Bit());
    // A null CUIT on voucher 555 makes the run fail at that voucher.
    base.Ejecutar(QStringLiteral("UPDATE LIBROIVACOMPRAS SET cabcuit = NULL WHERE Numero = '555';"));
    base::EscribirLinea(final("COMPRAS_MAR015.TXT"), QStringLiteral("viejo"), false);
    base::EscribirLinea(final("COMPRAS_MAR015Alicuota.TXT"), QStringLiteral("viejo"), false);
    cargar();
    // Every dialog of the run is answered with Abort.
    guion().respuestaPorDefecto = ui::vbAbort;
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, carpeta), base::Resultado::Cancelado);
    const auto m = guion().mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.last().titulo.endsWith(QStringLiteral(" - ActualizarDatos Aviso al operador!!! ")))
        << m.last().titulo.toStdString();
    // EscribirLinea ended each earlier file with CRLF; neither file was touched.
    EXPECT_EQ(leer(final("COMPRAS_MAR015.TXT")), QByteArray("viejo\r\n"));
    EXPECT_EQ(leer(final("COMPRAS_MAR015Alicuota.TXT")), QByteArray("viejo\r\n"));
    // Only the two earlier files are there, with no check report beside them.
    EXPECT_EQ(archivosFinales().size(), 2);
    EXPECT_FALSE(ZkAvance().Abierto());
}

TEST_F(Compras, base_sin_libro_de_compras_termina_en_el_dialogo_sin_archivos) {
    qputenv("TEMP", temporal.toLocal8Bit());
    // With the purchases book dropped, the query itself fails, and the Abort answer ends the run
    // before any file is made.
    base.Ejecutar(QStringLiteral("DROP TABLE LIBROIVACOMPRAS;"));
    cargar();
    guion().respuestaPorDefecto = ui::vbAbort;
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, carpeta), base::Resultado::Cancelado);
    const auto m = guion().mensajes();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.last().titulo.endsWith(QStringLiteral(" - ActualizarDatos Aviso al operador!!! ")))
        << m.last().titulo.toStdString();
    EXPECT_TRUE(archivosFinales().isEmpty());
    EXPECT_TRUE(archivosDeTrabajo().isEmpty());
    EXPECT_FALSE(ZkAvance().Abierto());
}

TEST_F(Compras, falla_pasada_por_alto_sigue_hasta_el_final) {
    qputenv("TEMP", temporal.toLocal8Bit());
    base.Ejecutar(QStringLiteral("UPDATE LIBROIVACOMPRAS SET cabcuit = NULL WHERE Numero = '555';"));
    cargar();
    // Ignore lets the run continue past the null CUIT and still write all four vouchers.
    guion().respuestaPorDefecto = ui::vbIgnore;
    EXPECT_EQ(exportar(QStringLiteral("2015"), 3, carpeta), base::Resultado::EscritoConObservaciones);
    const QByteArray archivo = leer(final("COMPRAS_MAR015.TXT"));
    ASSERT_EQ(archivo.size(), 4 * 327);
    // Without a number the seller has none: a number of 0 on an A invoice stays "80".
    const base::RegistroLeido tercero = compras::DisenoComprobante().Leer(archivo.mid(2 * 327, 327));
    // The seller's code stays "80" while its number field is left blank, twenty spaces.
    EXPECT_EQ(tercero.Bytes("CodigoDocumentoVendedor"), QByteArray("80"));
    EXPECT_EQ(tercero.Bytes("NumeroVendedor"), QByteArray(20, ' '));
}

}  // namespace
