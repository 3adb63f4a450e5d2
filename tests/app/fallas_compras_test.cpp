// The purchases export run by the built executable with a fault planted in the month's
// data or in the destination folder. Whatever fails, the previous pair of files stays
// byte for byte, with its permissions, and nothing else is left in the folder; a run
// that succeeds replaces both files and keeps their permissions.
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "ado/sqlite/base_sqlite.h"
#include "tests/common/archivo_inmutable.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"

namespace {

using prueba::Corrida;

const QByteArray kViejosComprobantes("comprobantes del mes, la corrida anterior\r\n");
const QByteArray kViejasAlicuotas("alicuotas del mes, la corrida anterior\r\n");

mode_t modo(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string archivosDe(const QString& carpeta) {
    return QDir(carpeta)
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
}

class FallasCompras : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir().mkpath(temporal());
        QDir().mkpath(salida());
        const Corrida c =
            prueba::CorrerPrograma({QStringLiteral("--crear-base"), base(), QStringLiteral("--demo")}, {dir.ruta()});
        ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
        for (const auto& [ruta, bytes] :
             {std::pair{comprobantes(), kViejosComprobantes}, std::pair{alicuotas(), kViejasAlicuotas}}) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0640), 0);
        }
    }
    QString base() const { return dir.archivo(QStringLiteral("empresa.sqlite")); }
    QString temporal() const { return dir.archivo(QStringLiteral("temp")); }
    QString salida() const { return dir.archivo(QStringLiteral("salida")); }
    QString comprobantes() const { return salida() + QStringLiteral("/COMPRAS_MAR015.TXT"); }
    QString alicuotas() const { return salida() + QStringLiteral("/COMPRAS_MAR015Alicuota.TXT"); }
    QStringList argumentos(const QString& periodo = QStringLiteral("2015-03")) const {
        return {QStringLiteral("@server=sqlite;@dbname=") + base() + QStringLiteral(";@usuario=ana;@Password=x;"),
                QStringLiteral("--compras"), periodo, QStringLiteral("--carpeta"), salida()};
    }
    prueba::OpcionesCorrida opciones() const { return {dir.ruta(), {{QStringLiteral("TEMP"), temporal()}}}; }
    void sql(const QString& texto) const { ado::sqlite::EjecutarGuion(base(), texto); }

    // The old pair, byte for byte and with its mode, and nothing else in the folder.
    void esperarParAnterior() const {
        EXPECT_EQ(prueba::LeerArchivo(comprobantes()), kViejosComprobantes);
        EXPECT_EQ(prueba::LeerArchivo(alicuotas()), kViejasAlicuotas);
        EXPECT_EQ(modo(comprobantes()), 0640u);
        EXPECT_EQ(modo(alicuotas()), 0640u);
        EXPECT_EQ(archivosDe(salida()), "COMPRAS_MAR015.TXT COMPRAS_MAR015Alicuota.TXT");
    }
    // No half-written working file in the temporary folder.
    void esperarTemporalLimpio() const {
        for (const QString& n : QDir(temporal()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(n.endsWith(QLatin1String(".parcial"))) << n.toStdString();
    }

    prueba::CarpetaTemporal dir;
};

struct CasoFalla {
    const char* nombre;
    const char* sentencia;  // planted in the demo month
    const char* mensaje;    // part of what the run says on stderr
};
void PrintTo(const CasoFalla& c, std::ostream* os) { *os << c.nombre; }

class FallaDeDatos : public FallasCompras, public ::testing::WithParamInterface<CasoFalla> {};

// A value the export cannot write ends the run through the error dialog: exit 1, no
// final message, the old pair untouched.
TEST_P(FallaDeDatos, termina_con_1_y_deja_el_par_anterior) {
    sql(QString::fromUtf8(GetParam().sentencia));
    const Corrida c = prueba::CorrerPrograma(argumentos(), opciones());
    EXPECT_EQ(c.estado, 1) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QString::fromUtf8(GetParam().mensaje))) << c.errores.toStdString();
    EXPECT_FALSE(c.errores.contains(QStringLiteral("Se han generado"))) << c.errores.toStdString();
    esperarParAnterior();
    esperarTemporalLimpio();
}

INSTANTIATE_TEST_SUITE_P(
    Compras, FallaDeDatos,
    ::testing::Values(
        CasoFalla{"iva_fuera_del_rango_de_la_moneda",
                  "UPDATE LIBROIVACOMPRAS SET Liva_ImpIva2 = 1e15, liva_aliciva2 = 21 WHERE Numero = '00001234';",
                  "Desbordamiento"},
        CasoFalla{"total_fuera_del_rango_de_la_moneda",
                  "UPDATE LIBROIVACOMPRAS SET Liva_Total = -1e16 WHERE Numero = '00000077';", "Desbordamiento"},
        CasoFalla{"suma_de_partes_fuera_del_rango",
                  "UPDATE LIBROIVACOMPRAS SET Liva_Total = 900000000000000, LIVA_ImpNetoGrav = -900000000000000 "
                  "WHERE Numero = '00001234';",
                  "Desbordamiento"},
        CasoFalla{"talonarios_ausentes", "ALTER TABLE V_TA_CPTE RENAME TO V_TA_CPTE_ANTERIOR;", "V_TA_CPTE"}),
    [](const ::testing::TestParamInfo<CasoFalla>& i) { return std::string(i.param.nombre); });

// Thirteen-digit amounts keep every cent, and the replaced pair keeps its permissions.
TEST_F(FallasCompras, importes_de_trece_digitos_se_escriben_exactos) {
    sql(QStringLiteral(
        "UPDATE LIBROIVACOMPRAS SET LIVA_ImpNetoNGrav = 5555555555555.55, Liva_ImpIva = 1111111111111.13, "
        "Liva_Total = 9999999999999.99 WHERE Numero = '00001234';"));
    const Corrida c = prueba::CorrerPrograma(argumentos(), opciones());
    EXPECT_EQ(c.estado, 3) << c.errores.toStdString();
    const QByteArray voucher = prueba::LeerArchivo(comprobantes()).left(327);
    EXPECT_EQ(voucher.mid(104, 15), QByteArray("999999999999999"));  // total
    EXPECT_EQ(voucher.mid(119, 15), QByteArray("555555555555555"));  // not taxed
    const QByteArray tasa = prueba::LeerArchivo(alicuotas()).left(86);
    EXPECT_EQ(tasa.mid(69, 15), QByteArray("111111111111113"));  // VAT
    EXPECT_EQ(tasa.mid(50, 15), QByteArray("529100529100538"));  // 100 x VAT / 21
    EXPECT_EQ(modo(comprobantes()), 0640u);
    EXPECT_EQ(modo(alicuotas()), 0640u);
    // Beside the pair at most the check's report, nothing hidden.
    for (const QString& n : QDir(salida()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(n.startsWith(QLatin1Char('.'))) << n.toStdString();
}

// The rate file cannot be replaced (immutable): the voucher file, already renamed, goes
// back; the message names the file.
TEST_F(FallasCompras, alicuotas_que_no_se_pueden_reemplazar_devuelven_los_comprobantes) {
    if (!prueba::Inmutable(alicuotas(), true)) GTEST_SKIP() << "the immutable flag is not available here";
    const Corrida c = prueba::CorrerPrograma(argumentos(), opciones());
    prueba::Inmutable(alicuotas(), false);
    EXPECT_EQ(c.estado, 1) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(alicuotas())) << c.errores.toStdString();
    EXPECT_FALSE(c.errores.contains(QStringLiteral("Se han generado"))) << c.errores.toStdString();
    esperarParAnterior();
}

// A file-size limit (ulimit -f) is a failed write: a message naming the file, exit 1.
TEST_F(FallasCompras, limite_de_tamano_es_una_escritura_fallida) {
    auto* p = new QProcess;
    p->setWorkingDirectory(dir.ruta());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TEMP"), temporal());
    p->setProcessEnvironment(entorno);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    // 2 KiB: the database is read, the voucher file (9 x 327 bytes) cannot be written.
    p->start(QStringLiteral("/bin/sh"),
             QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -f 4 && exec \"$0\" \"$@\""),
                         QStringLiteral(RMAUTOIMPR_EXE)} +
                 argumentos());
    p->setProperty("rm_inicio", QDateTime::currentMSecsSinceEpoch());
    const Corrida c = prueba::EsperarPrograma(p);
    EXPECT_EQ(c.estado, 1) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral(".TMP"))) << c.errores.toStdString();
    esperarParAnterior();
    esperarTemporalLimpio();
}

// Runs stopped in the middle of a long month: a termination request removes the
// working files on its way out; what a kill -9 left goes with the next run.
struct CasoSenial {
    const char* nombre;
    int senial;
};
void PrintTo(const CasoSenial& c, std::ostream* os) { *os << c.nombre; }
class SenialCompras : public FallasCompras, public ::testing::WithParamInterface<CasoSenial> {};

TEST_P(SenialCompras, no_deja_archivos_de_trabajo_a_medias) {
    // May 2015: 30000 vouchers.
    sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
        "INSERT INTO LIBROIVACOMPRAS (Fecha, TC, Letra, Sucursal, Numero, Cuenta, cabcuit, cabnombre, CABCONDIVA, "
        "Liva_Total, LIVA_ImpNetoNGrav, LIVA_ImpNetoGrav, Liva_Exento, Liva_Ret_Perc, Liva_Ret_Ganancias, "
        "Liva_Ret_IBtos, Liva_ImpIva, liva_aliciva) "
        "SELECT '2015-05-10', 'FCC', 'A', '0003', printf('%08d', i), '2101', '30-50000109-3', 'Papelera del Sur S.A.', "
        "'80', 121, 0, 100, 0, 0, 0, 0, 21, 21 FROM n;"));
    QProcess* p = prueba::LanzarPrograma(argumentos(QStringLiteral("2015-05")), opciones());
    QElapsedTimer reloj;
    reloj.start();
    bool enCurso = false;
    while (!enCurso && reloj.elapsed() < 60000 && p->state() != QProcess::NotRunning) {
        enCurso = QDir(temporal()).entryList({QStringLiteral("*.parcial")}, QDir::Files | QDir::Hidden).size() >= 2;
        if (!enCurso) QThread::msleep(2);
    }
    ASSERT_TRUE(enCurso) << "the run ended before it could be stopped";
    ::kill(static_cast<pid_t>(p->processId()), GetParam().senial);
    const Corrida matada = prueba::EsperarPrograma(p);
    EXPECT_EQ(matada.estado, -1);
    if (GetParam().senial != SIGKILL) esperarTemporalLimpio();

    const Corrida siguiente = prueba::CorrerPrograma(argumentos(), opciones());
    EXPECT_EQ(siguiente.estado, 3) << siguiente.errores.toStdString();
    esperarTemporalLimpio();
}

INSTANTIATE_TEST_SUITE_P(Compras, SenialCompras,
                         ::testing::Values(CasoSenial{"kill_9", SIGKILL}, CasoSenial{"sigterm", SIGTERM},
                                           CasoSenial{"sighup", SIGHUP}),
                         [](const ::testing::TestParamInfo<CasoSenial>& i) { return std::string(i.param.nombre); });

}  // namespace
