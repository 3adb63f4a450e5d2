// Two users of one machine, as real processes under their own user ids (setpriv, so
// the tests need root): in any order, with or without TEMP, neither meets the other's
// files, no error dialog appears and each gets its own statistics database. A file of
// the other user in a folder both share is named in the message.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"

namespace {

using prueba::Corrida;

void cambiarDuenio(const QString& ruta, uid_t uid) {
    [[maybe_unused]] int r = ::chown(QFile::encodeName(ruta).constData(), uid, uid);
}

void modo(const QString& ruta, mode_t m) { ::chmod(QFile::encodeName(ruta).constData(), m); }

// How the users' environments name their folders; "<u>" is the user's own folder,
// "<t>" the test's folder that both share.
// Each case has user ids of its own (ana, and beto = ana + 1), so cases running at once
// never share a private folder in /tmp.
struct CasoUsuarios {
    const char* nombre;
    uid_t ana;
    std::vector<std::pair<const char*, const char*>> entorno;
};

void PrintTo(const CasoUsuarios& c, std::ostream* os) { *os << c.nombre; }

class DosUsuarios : public ::testing::TestWithParam<CasoUsuarios> {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "running as other users needs root";
        ana_ = GetParam().ana;
        beto_ = ana_ + 1;
        borrarPrivadas();
        modo(t.ruta(), 0755);
        for (uid_t uid : {ana_, beto_}) {
            const QString u = carpeta(uid);
            for (const char* sub : {"", "/home", "/run", "/temp", "/salida"}) QDir().mkpath(u + QLatin1String(sub));
            for (const char* sub : {"", "/home", "/run", "/temp", "/salida"})
                cambiarDuenio(u + QLatin1String(sub), uid);
            modo(u + QStringLiteral("/run"), 0700);
        }
        QDir().mkpath(t.archivo(QStringLiteral("comun")));
        modo(t.archivo(QStringLiteral("comun")), 01777);
    }
    void TearDown() override {
        if (::geteuid() == 0) borrarPrivadas();
    }
    void borrarPrivadas() const {
        for (uid_t uid : {ana_, beto_}) QDir(QStringLiteral("/tmp/zorvsuite-%1").arg(uid)).removeRecursively();
    }

    QString carpeta(uid_t uid) const { return t.archivo(uid == ana_ ? QStringLiteral("ana") : QStringLiteral("beto")); }

    Corrida correr(uid_t uid, QStringList argumentos) const {
        QProcess p;
        p.setWorkingDirectory(carpeta(uid));
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TEMP", "TMP", "TMPDIR",
                              "XDG_RUNTIME_DIR", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            e.remove(QString::fromLatin1(v));
        e.insert(QStringLiteral("HOME"), carpeta(uid) + QStringLiteral("/home"));
        for (const auto& [nombre, valor] : GetParam().entorno)
            e.insert(QString::fromLatin1(nombre), QString::fromUtf8(valor)
                                                      .replace(QStringLiteral("<u>"), carpeta(uid))
                                                      .replace(QStringLiteral("<t>"), t.ruta()));
        p.setProcessEnvironment(e);
        argumentos.prepend(QStringLiteral(RMAUTOIMPR_EXE));
        argumentos.prepend(QStringLiteral("--clear-groups"));
        argumentos.prepend(QStringLiteral("--regid=%1").arg(uid));
        argumentos.prepend(QStringLiteral("--reuid=%1").arg(uid));
        p.start(QStringLiteral("setpriv"), argumentos);
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardError()), QString::fromLocal8Bit(p.readAllStandardOutput()), 0};
    }

    // The user's month of the demo company, from a company file of its own.
    Corrida exportar(uid_t uid) const {
        const QString u = carpeta(uid);
        return correr(uid, {QStringLiteral("@server=sqlite;@dbname=") + u +
                                QStringLiteral("/empresa.sqlite;@usuario=ana;@Password=x;"),
                            QStringLiteral("--remitos"), QStringLiteral("2015-03"), QStringLiteral("--carpeta"),
                            u + QStringLiteral("/salida")});
    }

    Corrida compras(uid_t uid) const {
        const QString u = carpeta(uid);
        return correr(uid, {QStringLiteral("@server=sqlite;@dbname=") + u +
                                QStringLiteral("/empresa.sqlite;@usuario=ana;@Password=x;"),
                            QStringLiteral("--compras"), QStringLiteral("2015-03"), QStringLiteral("--carpeta"),
                            u + QStringLiteral("/salida")});
    }

    void crearEmpresa(uid_t uid) const {
        const Corrida c = correr(uid, {QStringLiteral("--crear-base"), carpeta(uid) + QStringLiteral("/empresa.sqlite"),
                                       QStringLiteral("--demo")});
        ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
        EXPECT_EQ(c.errores, QString());
    }

    prueba::CarpetaTemporal t;
    uid_t ana_ = 0;
    uid_t beto_ = 0;
};

// The only line a clean headless run prints is its completion notice.
void correSinAvisos(const Corrida& c, const char* quien) {
    EXPECT_EQ(c.estado, 0) << quien << ": " << c.errores.toStdString();
    const QStringList lineas = c.errores.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << quien << ": " << c.errores.toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente")))
        << quien << ": " << c.errores.toStdString();
}

TEST_P(DosUsuarios, cada_uno_corre_sin_avisos_y_con_su_base_de_estadisticas) {
    crearEmpresa(ana_);
    crearEmpresa(beto_);
    // Ana first, then Beto, then Ana again (her statistics database is only connected).
    correSinAvisos(exportar(ana_), "ana");
    correSinAvisos(exportar(beto_), "beto");
    correSinAvisos(exportar(ana_), "ana otra vez");
    for (uid_t uid : {ana_, beto_}) {
        const QFileInfo estadisticas(carpeta(uid) + QStringLiteral("/QV_ESTADISTICAS.sqlite"));
        EXPECT_TRUE(estadisticas.exists()) << uid;
        EXPECT_EQ(estadisticas.ownerId(), uid);
        EXPECT_TRUE(QFileInfo::exists(carpeta(uid) + QStringLiteral("/salida/REMITOS_MAR_2015.txt"))) << uid;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ejecutable, DosUsuarios,
    ::testing::Values(CasoUsuarios{"sin_temp_ni_carpeta_de_sesion", 64001, {}},
                      CasoUsuarios{"sin_temp_con_carpeta_de_sesion", 64011, {{"XDG_RUNTIME_DIR", "<u>/run"}}},
                      CasoUsuarios{"cada_uno_con_su_temp", 64021, {{"TEMP", "<u>/temp"}}}),
    [](const ::testing::TestParamInfo<CasoUsuarios>& i) { return std::string(i.param.nombre); });

class TempCompartida : public DosUsuarios {};

// TEMP shared by both (sticky like /tmp): the bootstrap's script and the day's error
// list of the purchases of the first user are in the second one's way; the messages
// name them and their owner.
TEST_P(TempCompartida, el_archivo_del_otro_usuario_se_nombra) {
    crearEmpresa(ana_);
    crearEmpresa(beto_);
    correSinAvisos(exportar(ana_), "ana");
    const QString script = t.archivo(QStringLiteral("comun/CDB7.SQL"));
    ASSERT_TRUE(QFileInfo::exists(script));
    const Corrida beto = exportar(beto_);
    EXPECT_EQ(beto.estado, 0) << beto.errores.toStdString();
    EXPECT_TRUE(
        beto.errores.contains(QStringLiteral("el archivo ") + script + QStringLiteral(" es del usuario %1").arg(ana_)))
        << beto.errores.toStdString();

    const Corrida comprasAna = compras(ana_);
    EXPECT_EQ(comprasAna.estado, 3) << comprasAna.errores.toStdString();
    // Within the same second even the working files share their names: the first of
    // Ana's files in the way is named.
    const Corrida comprasBeto = compras(beto_);
    const QRegularExpression nombrado(QStringLiteral("el archivo (%1/\\S+) es del usuario %2")
                                          .arg(QRegularExpression::escape(t.archivo(QStringLiteral("comun"))))
                                          .arg(ana_));
    QString ajeno;  // besides CDB7.SQL, named again at Beto's start
    for (QRegularExpressionMatchIterator it = nombrado.globalMatch(comprasBeto.errores); it.hasNext();) {
        const QString archivo = it.next().captured(1);
        if (archivo.endsWith(QLatin1String(".TMP")) || archivo.endsWith(QLatin1String("ERROR.TXT"))) ajeno = archivo;
    }
    ASSERT_FALSE(ajeno.isEmpty()) << comprasBeto.errores.toStdString();
    EXPECT_EQ(QFileInfo(ajeno).ownerId(), ana_);
}

INSTANTIATE_TEST_SUITE_P(Ejecutable, TempCompartida,
                         ::testing::Values(CasoUsuarios{"temp_comun", 64031, {{"TEMP", "<t>/comun"}}}),
                         [](const ::testing::TestParamInfo<CasoUsuarios>& i) { return std::string(i.param.nombre); });

}  // namespace
