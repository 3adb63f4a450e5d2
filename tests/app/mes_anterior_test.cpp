// "anterior" as the period of --remitos and --compras: the month before today's date
// by the program's clock, what a monthly timer on the 1st asks for.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <ostream>
#include "app/linea_de_comandos.h"
#include "app/trabajos.h"
#include "base/reloj.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/variable_entorno.h"

namespace {

// One case of the period value "anterior": the clock is fixed at hoy, valor is what the command
// line passes, and periodo is the year and month it must give, as "YYYY-MM".
struct CasoAnterior {
    const char* nombre;
    QDateTime hoy;
    const char* valor;
    const char* periodo;
};

void PrintTo(const CasoAnterior& c, std::ostream* os) { *os << c.nombre; }

class PeriodoAnterior : public ::testing::TestWithParam<CasoAnterior> {};

// The clock is fixed before the value is checked. An empty string from ValidarPeriodo means the
// value is accepted, and PeriodoDe must then give the month before hoy's month.
TEST_P(PeriodoAnterior, es_el_mes_antes_de_hoy) {
    base::Reloj::Fijar(GetParam().hoy);
    const QString valor = QString::fromUtf8(GetParam().valor);
    EXPECT_EQ(ValidarPeriodo(valor), QString());
    EXPECT_EQ(PeriodoDe(valor), QString::fromUtf8(GetParam().periodo));
}

// Midnight of the 1st and the last second of the month give the same previous month. January rolls
// back to December of the year before. The 31st of March gives February, so the rule counts
// calendar months, not days. The word is matched in any case, and a given "YYYY-MM" comes back as
// it is, whatever the clock says.
INSTANTIATE_TEST_SUITE_P(
    LineaDeComandos, PeriodoAnterior,
    ::testing::Values(
        CasoAnterior{"el_1_de_abril_a_medianoche", QDateTime(QDate(2015, 4, 1), QTime(0, 0)), "anterior", "2015-03"},
        CasoAnterior{"el_ultimo_instante_de_abril", QDateTime(QDate(2015, 4, 30), QTime(23, 59, 59)), "anterior",
                     "2015-03"},
        CasoAnterior{"enero_da_diciembre_del_anio_anterior", QDateTime(QDate(2016, 1, 1), QTime(6, 0)), "anterior",
                     "2015-12"},
        CasoAnterior{"el_31_de_marzo_da_febrero", QDateTime(QDate(2016, 3, 31), QTime(12, 0)), "anterior", "2016-02"},
        CasoAnterior{"sin_distinguir_mayusculas", QDateTime(QDate(2015, 4, 1), QTime(0, 0)), "Anterior", "2015-03"},
        CasoAnterior{"un_mes_dado_no_mira_el_reloj", QDateTime(QDate(2015, 4, 1), QTime(0, 0)), "2014-07", "2014-07"}),
    [](const ::testing::TestParamInfo<CasoAnterior>& i) { return std::string(i.param.nombre); });

// The jobs themselves, on the demo company, with the clock at the 1st of April 2015.
struct CasoTrabajo {
    const char* nombre;
    const char* opcion;
    // Exit state that the job's runner returns.
    int estado;  // the demo's March has purchases to review: 3
    const char* archivo;
};

void PrintTo(const CasoTrabajo& c, std::ostream* os) { *os << c.nombre; }

class TrabajoDelMesAnterior : public ::testing::TestWithParam<CasoTrabajo> {};

// The end-of-program hook is replaced with one that ignores the code it receives, so a job that
// ends the program does not stop the test.
TEST_P(TrabajoDelMesAnterior, escribe_el_mes_anterior) {
    InstalarFinDelPrograma([](int) {});
    prueba::BaseDePrueba base({}, /*demo=*/true);
    const QString salida = base.carpeta() + QStringLiteral("/salida");
    const QString temporal = base.carpeta() + QStringLiteral("/temp");
    QDir().mkpath(salida);
    QDir().mkpath(temporal);
    // The job runs with TEMP set to a folder inside the test's own folder.
    prueba::Variable temp{"TEMP", temporal.toLocal8Bit()};
    gSesion().LineaDeComandos =
        QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;");
    // With the clock at the 1st of April 2015, "anterior" means March 2015, which is the month
    // both expected file names carry.
    base::Reloj::Fijar(QDateTime(QDate(2015, 4, 1), QTime(6, 0)));
    const LineaDeComandos l = LineaDeComandos::Leer(
        {QString::fromLatin1(GetParam().opcion), QStringLiteral("anterior"), QStringLiteral("--carpeta"), salida});
    ASSERT_EQ(l.error, QString());
    // CorredorDe picks the runner for the parsed job, and the runner's return is compared with the
    // case's exit state.
    EXPECT_EQ(CorredorDe(l.trabajo())(l), GetParam().estado);
    // If the file is missing, the failure lists the files that were written to the output folder.
    EXPECT_TRUE(QFile::exists(salida + QLatin1Char('/') + QString::fromLatin1(GetParam().archivo)))
        << QDir(salida).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(LineaDeComandos, TrabajoDelMesAnterior,
                         ::testing::Values(CasoTrabajo{"remitos", "--remitos", 0, "REMITOS_MAR_2015.txt"},
                                           CasoTrabajo{"compras", "--compras", 3, "COMPRAS_MAR015.TXT"}),
                         [](const ::testing::TestParamInfo<CasoTrabajo>& i) { return std::string(i.param.nombre); });

}  // namespace
