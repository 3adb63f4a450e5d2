// The built executable, run as a scheduled job would: a database created with
// --crear-base, then the headless export of a month, comparing the file byte for byte;
// every kind of command line with its exit status; a run killed in the middle and two
// runs into one folder at once.
#include <gtest/gtest.h>
#include <ostream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include "ado/sqlite/base_sqlite.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"
#include "tests/common/variable_entorno.h"

namespace {

using prueba::Corrida;

// `sinPantalla`: as on a server, without X11, Wayland or a chosen Qt platform.
QProcess* lanzar(const QStringList& argumentos, const QString& carpeta, bool sinPantalla = false) {
    return prueba::LanzarPrograma(argumentos, {carpeta, {}, sinPantalla});
}

Corrida esperar(QProcess* p) { return prueba::EsperarPrograma(p); }

Corrida correr(const QStringList& argumentos, const QString& carpeta, bool sinPantalla = false) {
    return esperar(lanzar(argumentos, carpeta, sinPantalla));
}

QByteArray leer(const QString& ruta) { return prueba::LeerArchivo(ruta); }

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Files of a folder other than the database, hidden ones (temporary files) included.
QStringList archivosDe(const QString& carpeta) {
    QStringList r = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
    r.removeIf([](const QString& n) { return n.startsWith(QLatin1String("empresa.sqlite")); });
    return r;
}

const QByteArray kMarzoDemo("30712345671\r\n03/2015\r\n20150123456789 1 91 118\r\n20150198765432 2 91 40\r\n");

class Ejecutable : public ::testing::Test {
  protected:
    void SetUp() override {
        salida = dir.ruta() + QStringLiteral("/salida");
        QDir().mkpath(salida);
        const Corrida c = correr({QStringLiteral("--crear-base"), base(), QStringLiteral("--demo")}, dir.ruta());
        ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
    }
    QString base() const { return dir.archivo(QStringLiteral("empresa.sqlite")); }
    QString parametros() const {
        return QStringLiteral("@server=sqlite;@dbname=") + base() + QStringLiteral(";@usuario=ana;@Password=x;");
    }
    QStringList exportar(const QString& periodo, const QString& carpeta) const {
        return {parametros(), QStringLiteral("--remitos"), periodo, QStringLiteral("--carpeta"), carpeta};
    }
    // The month of tests/fixtures/remitos_muchos_libros.sql: June 2015, 5000 books.
    void agrandar() {
        QFile f(QStringLiteral(RM_SOURCE_DIR "/tests/fixtures/remitos_muchos_libros.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ado::sqlite::EjecutarGuion(base(), QString::fromUtf8(f.readAll()));
    }

    prueba::CarpetaTemporal dir;
    QString salida;
};

TEST_F(Ejecutable, marzo_de_la_empresa_demo_escribe_el_archivo_completo) {
    const Corrida c = correr(exportar(QStringLiteral("2015-03"), salida), dir.ruta());
    EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(
        QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente los archivos en : ")))
        << c.errores.toStdString();
    EXPECT_EQ(leer(salida + QStringLiteral("/REMITOS_MAR_2015.txt")), kMarzoDemo);
    EXPECT_EQ(archivosDe(salida), QStringList{QStringLiteral("REMITOS_MAR_2015.txt")});
}

TEST_F(Ejecutable, mes_sin_remitos_no_deja_archivo_y_termina_con_1) {
    escribir(salida + QStringLiteral("/REMITOS_DIC_2014.txt"), "viejo\r\n");
    const Corrida c = correr(exportar(QStringLiteral("2014-12"), salida), dir.ruta());
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Aviso al Operador: No se encontraron registros para procesar!")))
        << c.errores.toStdString();
    EXPECT_TRUE(archivosDe(salida).isEmpty()) << archivosDe(salida).join(QLatin1Char(' ')).toStdString();
}

TEST_F(Ejecutable, carpeta_mas_larga_que_el_campo_de_la_suite_se_usa_entera) {
    QString larga = salida;
    while (larga.size() < 300) larga += QStringLiteral("/carpeta_de_remitos_del_mes");
    ASSERT_TRUE(QDir().mkpath(larga));
    const Corrida c = correr(exportar(QStringLiteral("2015-03"), larga), dir.ruta());
    EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
    EXPECT_EQ(leer(larga + QStringLiteral("/REMITOS_MAR_2015.txt")), kMarzoDemo);
}

TEST_F(Ejecutable, carpeta_que_el_sistema_no_puede_usar_se_nombra_y_termina_con_1) {
    const QString demasiado = salida + QStringLiteral("/") + QString(300, QLatin1Char('n'));
    const Corrida c = correr(exportar(QStringLiteral("2015-03"), demasiado), dir.ruta());
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Aviso al Operador: No se pudo grabar el archivo ") + demasiado +
                                   QStringLiteral("/REMITOS_MAR_2015.txt")))
        << c.errores.toStdString();
    EXPECT_TRUE(archivosDe(salida).isEmpty());
}

// ---------------------------------------------------------------------------------------
// Every command line: a run, or a clear message on stderr and exit 2.

struct CasoLinea {
    const char* nombre;
    std::vector<const char*> argumentos;  // <p> the parameter string, <c> the output folder, <b> a new database
    int estado;
    const char* mensaje;  // part of stderr ("" when anything)
    bool sinPantalla = false;
};

void PrintTo(const CasoLinea& c, std::ostream* os) { *os << c.nombre; }

class LineaDeComandosEjecutable : public Ejecutable, public ::testing::WithParamInterface<CasoLinea> {};

TEST_P(LineaDeComandosEjecutable, termina_con_su_estado_y_un_mensaje_claro) {
    const CasoLinea& caso = GetParam();
    QStringList argumentos;
    for (const char* a : caso.argumentos) {
        QString s = QString::fromUtf8(a);
        s.replace(QStringLiteral("<p>"), parametros());
        s.replace(QStringLiteral("<c>"), salida);
        s.replace(QStringLiteral("<b>"), dir.archivo(QStringLiteral("nueva.sqlite")));
        argumentos << s;
    }
    const Corrida c = correr(argumentos, dir.ruta(), caso.sinPantalla);
    EXPECT_EQ(c.estado, caso.estado) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QString::fromUtf8(caso.mensaje))) << c.errores.toStdString();
    if (caso.estado == 2) {
        EXPECT_TRUE(archivosDe(salida).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ejecutable, LineaDeComandosEjecutable,
    ::testing::Values(
        CasoLinea{"periodo_y_carpeta", {"<p>", "--remitos", "2015-03", "--carpeta", "<c>"}, 0, "satisfactoriamente"},
        CasoLinea{"valores_tras_igual", {"<p>", "--remitos=2015-03", "--carpeta=<c>"}, 0, "satisfactoriamente"},
        CasoLinea{
            "con_regional_es_AR", {"--regional", "es_AR", "<p>", "--remitos", "2015-03", "--carpeta", "<c>"}, 0, ""},
        CasoLinea{
            "sin_ventana_no_hace_falta_pantalla", {"<p>", "--remitos", "2015-03", "--carpeta", "<c>"}, 0, "", true},
        CasoLinea{"crear_base_sola", {"--crear-base", "<b>"}, 0, "", true}, CasoLinea{"ayuda", {"--help"}, 0, "", true},
        CasoLinea{"ayuda_corta", {"-h"}, 0, "", true},
        CasoLinea{"anio_fuera_de_rango_es_una_corrida_que_avisa",
                  {"<p>", "--remitos", "1899-03", "--carpeta", "<c>"},
                  1,
                  "AVISO AL OPERADOR: Debe informar un AÑO VALIDO!!! "},
        CasoLinea{"sin_conexion",
                  {"@server=sqlite;@dbname=no_existe.sqlite;@usuario=ana;@Password=x;", "--remitos", "2015-03",
                   "--carpeta", "<c>"},
                  2,
                  ""},
        CasoLinea{"periodo_vacio", {"<p>", "--remitos", "", "--carpeta", "<c>"}, 2, "--remitos espera el período"},
        CasoLinea{
            "periodo_mes_13", {"<p>", "--remitos", "2015-13", "--carpeta", "<c>"}, 2, "--remitos espera el período"},
        CasoLinea{"periodo_con_texto", {"<p>", "--remitos", "2015-03'; --", "--carpeta", "<c>"}, 2, "--remitos espera"},
        CasoLinea{
            "periodo_al_final_sin_valor", {"<p>", "--carpeta", "<c>", "--remitos"}, 2, "Falta el valor de --remitos"},
        CasoLinea{"periodo_seguido_de_otra_opcion",
                  {"<p>", "--remitos", "--carpeta", "<c>"},
                  2,
                  "Falta el valor de --remitos"},
        CasoLinea{"remitos_sin_carpeta", {"<p>", "--remitos", "2015-03"}, 2, "--remitos necesita --carpeta DIR"},
        CasoLinea{
            "carpeta_vacia", {"<p>", "--remitos", "2015-03", "--carpeta", ""}, 2, "--carpeta no puede estar vacío"},
        CasoLinea{"carpeta_sin_remitos", {"<p>", "--carpeta", "<c>"}, 2, "--carpeta va con --remitos", true},
        CasoLinea{
            "carpeta_sin_remitos_con_pantalla_elegida", {"<p>", "--carpeta", "<c>"}, 2, "--carpeta va con --remitos"},
        CasoLinea{"remitos_dos_veces",
                  {"<p>", "--remitos", "2015-03", "--remitos", "2015-04", "--carpeta", "<c>"},
                  2,
                  "--remitos se dio más de una vez"},
        CasoLinea{"opcion_corta_desconocida",
                  {"<p>", "-x", "--remitos", "2015-03", "--carpeta", "<c>"},
                  2,
                  "Opción desconocida: -x"},
        CasoLinea{"opcion_larga_desconocida", {"--opcion-rara"}, 2, "Opción desconocida: --opcion-rara"},
        CasoLinea{"opcion_de_qt", {"-platform", "offscreen"}, 2, "Opción desconocida: -platform"},
        CasoLinea{"guion_solo", {"-"}, 2, "Opción desconocida: -"},
        CasoLinea{"regional_desconocida",
                  {"--regional", "xx_YY", "<p>", "--remitos", "2015-03", "--carpeta", "<c>"},
                  2,
                  "--regional no es una configuración regional conocida"},
        CasoLinea{"demo_sin_crear_base", {"--demo"}, 2, "--demo necesita --crear-base ARCHIVO o --crear-esquema"},
        CasoLinea{"crear_esquema_con_remitos",
                  {"<p>", "--crear-esquema", "--remitos", "2015-03", "--carpeta", "<c>"},
                  2,
                  "Las opciones --crear-esquema y --remitos no van juntas"},
        CasoLinea{"crear_esquema_con_valor", {"<p>", "--crear-esquema=si"}, 2, "--crear-esquema no lleva valor"},
        CasoLinea{"script_y_remitos",
                  {"<p>", "--script", "x.sql", "--remitos", "2015-03", "--carpeta", "<c>"},
                  2,
                  "Las opciones --remitos y --script no van juntas"},
        CasoLinea{"carpeta_con_script",
                  {"<p>", "--script", "x.sql", "--carpeta", "<c>"},
                  2,
                  "--carpeta va con --remitos o --compras, no con --script"},
        CasoLinea{"demo_con_valor", {"--crear-base", "<b>", "--demo=si"}, 2, "--demo no lleva valor"},
        CasoLinea{"ventana_sin_pantalla", {"<p>"}, 2, "no hay pantalla", true},
        CasoLinea{"ventana_con_regional_sin_pantalla", {"--regional", "es_AR", "<p>"}, 2, "no hay pantalla", true}),
    [](const ::testing::TestParamInfo<CasoLinea>& i) { return std::string(i.param.nombre); });

// The version and a wrong command line: one line each on its own stream, compared
// whole, so that neither the help nor anything of a start-up slips in.
struct CasoRespuestaCorta {
    const char* nombre;
    std::vector<const char*> argumentos;
    int estado;
    const char* salida;   // standard output, whole
    const char* errores;  // standard error, whole
};

void PrintTo(const CasoRespuestaCorta& c, std::ostream* os) { *os << c.nombre; }

class RespuestaCorta : public ::testing::TestWithParam<CasoRespuestaCorta> {};

TEST_P(RespuestaCorta, una_linea_y_su_estado) {
    const CasoRespuestaCorta& caso = GetParam();
    QStringList argumentos;
    for (const char* a : caso.argumentos) argumentos << QString::fromUtf8(a);
    const Corrida c = prueba::CorrerPrograma(argumentos, {QString(), {}, /*sinPantalla=*/true});
    EXPECT_EQ(c.estado, caso.estado);
    EXPECT_EQ(c.salida, QString::fromUtf8(caso.salida));
    EXPECT_EQ(c.errores, QString::fromUtf8(caso.errores));
}

#define USE_HELP "Use --help para ver las opciones.\n"
INSTANTIATE_TEST_SUITE_P(
    Ejecutable, RespuestaCorta,
    ::testing::Values(
        CasoRespuestaCorta{"version", {"--version"}, 0, "rmautoimpr " RM_VERSION "\n", ""},
        CasoRespuestaCorta{"version_corta", {"-V"}, 0, "rmautoimpr " RM_VERSION "\n", ""},
        CasoRespuestaCorta{
            "version_antes_que_el_trabajo",
            {"@server=sqlite;@dbname=no.sqlite;@usuario=a;", "--remitos", "2015-03", "--carpeta", "/x", "-V"},
            0,
            "rmautoimpr " RM_VERSION "\n",
            ""},
        CasoRespuestaCorta{
            "version_con_valor", {"--version=2"}, 2, "", "rmautoimpr: La opción --version no lleva valor\n" USE_HELP},
        CasoRespuestaCorta{
            "opcion_desconocida", {"--opcion-rara"}, 2, "", "rmautoimpr: Opción desconocida: --opcion-rara\n" USE_HELP},
        CasoRespuestaCorta{
            "v_minuscula_es_desconocida", {"-v"}, 2, "", "rmautoimpr: Opción desconocida: -v\n" USE_HELP},
        CasoRespuestaCorta{
            "valor_mal_dado",
            {"--remitos", "2015-13", "--carpeta", "/x"},
            2,
            "",
            "rmautoimpr: --remitos espera el período como AAAA-MM (por ejemplo 2015-03) o anterior: \"2015-13\"\n" USE_HELP}),
    [](const ::testing::TestParamInfo<CasoRespuestaCorta>& i) { return std::string(i.param.nombre); });
#undef USE_HELP

// ---------------------------------------------------------------------------------------
// Interrupted and concurrent runs.

struct CasoInterrupcion {
    const char* nombre;
    int senial;
    bool dejaTemporal;  // a kill that cannot be caught leaves the temporary file to the next run
};

void PrintTo(const CasoInterrupcion& c, std::ostream* os) { *os << c.nombre; }

class Interrupcion : public Ejecutable, public ::testing::WithParamInterface<CasoInterrupcion> {};

// The run is stopped once its temporary file exists, that is, after its first line:
// the old file stays byte for byte; a termination request removes the temporary file
// on its way out, and the next run removes what a kill -9 left.
TEST_P(Interrupcion, una_corrida_matada_a_mitad_deja_el_archivo_anterior_intacto) {
    agrandar();
    const QString ruta = salida + QStringLiteral("/REMITOS_JUN_2015.txt");
    const QByteArray viejo("30712345671\r\n06/2015\r\nel archivo bueno del mes anterior\r\n");
    escribir(ruta, viejo);

    QProcess* p = lanzar(exportar(QStringLiteral("2015-06"), salida), dir.ruta());
    QElapsedTimer reloj;
    reloj.start();
    bool enCurso = false;
    while (!enCurso && reloj.elapsed() < 60000 && p->state() != QProcess::NotRunning) {
        enCurso = archivosDe(salida).size() > 1;
        if (!enCurso) QThread::msleep(5);
    }
    ASSERT_TRUE(enCurso) << "the run ended before it could be stopped";
    ::kill(static_cast<pid_t>(p->processId()), GetParam().senial);
    const Corrida matada = esperar(p);
    EXPECT_EQ(matada.estado, -1);
    EXPECT_EQ(leer(ruta), viejo);
    EXPECT_EQ(archivosDe(salida).size(), GetParam().dejaTemporal ? 2 : 1)
        << archivosDe(salida).join(QLatin1Char(' ')).toStdString();

    const Corrida siguiente = correr(exportar(QStringLiteral("2015-06"), salida), dir.ruta());
    ASSERT_EQ(siguiente.estado, 0) << siguiente.errores.toStdString();
    EXPECT_EQ(archivosDe(salida), QStringList{QStringLiteral("REMITOS_JUN_2015.txt")});
    const QList<QByteArray> lineas = leer(ruta).split('\n');
    EXPECT_EQ(lineas.size(), 2 + 5000 + 1);  // header, one line per book, the final CR LF
    EXPECT_EQ(lineas.value(lineas.size() - 2), QByteArray("30000000005099 5099 91 35693\r"));
}

INSTANTIATE_TEST_SUITE_P(Ejecutable, Interrupcion,
                         ::testing::Values(CasoInterrupcion{"kill_9", SIGKILL, true},
                                           CasoInterrupcion{"sigterm", SIGTERM, false},
                                           CasoInterrupcion{"sigint", SIGINT, false}),
                         [](const ::testing::TestParamInfo<CasoInterrupcion>& i) {
                             return std::string(i.param.nombre);
                         });

TEST_F(Ejecutable, dos_corridas_a_la_vez_en_una_carpeta_dejan_un_archivo_completo) {
    agrandar();
    const QString referencia = dir.ruta() + QStringLiteral("/referencia");
    QDir().mkpath(referencia);
    ASSERT_EQ(correr(exportar(QStringLiteral("2015-06"), referencia), dir.ruta()).estado, 0);
    const QByteArray esperado = leer(referencia + QStringLiteral("/REMITOS_JUN_2015.txt"));
    ASSERT_FALSE(esperado.isEmpty());

    QProcess* una = lanzar(exportar(QStringLiteral("2015-06"), salida), dir.ruta());
    QProcess* otra = lanzar(exportar(QStringLiteral("2015-06"), salida), dir.ruta());
    const Corrida a = esperar(una);
    const Corrida b = esperar(otra);
    EXPECT_EQ(a.estado, 0) << a.errores.toStdString();
    EXPECT_EQ(b.estado, 0) << b.errores.toStdString();
    EXPECT_EQ(leer(salida + QStringLiteral("/REMITOS_JUN_2015.txt")), esperado);
    EXPECT_EQ(archivosDe(salida), QStringList{QStringLiteral("REMITOS_JUN_2015.txt")});
}

// --script: the suite's dialect on the company database, with the statistics database
// created beside it on the first start. The runner's log goes to TEMP.
class Script : public Ejecutable {
  protected:
    QString escribir(const QByteArray& contenido) {
        const QString ruta = dir.archivo(QStringLiteral("carga.sql"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    Corrida script(const QByteArray& contenido) {
        return correr({parametros(), QStringLiteral("--script"), escribir(contenido)}, dir.ruta());
    }
    prueba::CarpetaTemporal temporal;
    prueba::Variable temp{"TEMP", temporal.ruta().toLocal8Bit()};
};

TEST_F(Script, vistas_fuera_de_orden_se_crean_y_termina_con_0) {
    const Corrida c = script(
        "-- carga\r\nCREATE VIEW dbo.V_CARGA AS SELECT Codigo FROM dbo.CARGA\r\nGO\r\n"
        "CREATE TABLE dbo.CARGA (Codigo varchar(10) NOT NULL)\r\nGO\r\n"
        "INSERT INTO CARGA (Codigo) SELECT 'A1' WHERE NOT EXISTS (SELECT 1 FROM CARGA)\r\nGO\r\n");
    EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Registro del script: ") + temporal.ruta()))
        << c.errores.toStdString();
    EXPECT_TRUE(QFile::exists(dir.archivo(QStringLiteral("QV_ESTADISTICAS.sqlite"))));
    // A second run finds everything in place: still no error.
    EXPECT_EQ(script("CREATE TABLE dbo.CARGA (Codigo varchar(10) NOT NULL)\r\nGO\r\n").estado, 0);
}

TEST_F(Script, error_del_script_termina_con_1_y_avisa_el_registro) {
    const Corrida c = script("INSERT INTO CARGA_INEXISTENTE_X VALUES (1 +)\r\n");
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Se detectaron errores, consulte el archivo ")))
        << c.errores.toStdString();
}

TEST_F(Script, borrar_tablas_sin_clave_se_rechaza_con_1) {
    const Corrida c = script("drop table TA_CONFIGURACION\r\n");
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.errores.contains(QStringLiteral("OPERACION ABORTADA!!!"))) << c.errores.toStdString();
}

TEST_F(Script, archivo_inexistente_termina_con_1) {
    EXPECT_EQ(
        correr({parametros(), QStringLiteral("--script"), dir.archivo(QStringLiteral("no.sql"))}, dir.ruta()).estado,
        1);
    EXPECT_EQ(correr({QStringLiteral("--script")}, dir.ruta()).estado, 2);
}

// The article window needs a display: without one the program says so and ends with 2,
// before any start-up.
TEST_F(Ejecutable, alta_articulo_sin_pantalla_termina_con_2_y_lo_dice) {
    struct Caso {
        const char* plataforma;  // QT_QPA_PLATFORM; nullptr: not set (no DISPLAY either)
        QStringList argumentos;
    };
    const Caso casos[] = {
        {nullptr, {QStringLiteral("--alta-articulo"), QStringLiteral("7790001000019")}},
        {"offscreen", {QStringLiteral("--alta-articulo")}},
        {"minimal", {QStringLiteral("--alta-articulo"), QStringLiteral("7790001000019")}},
    };
    for (const Caso& c : casos) {
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) entorno.remove(QString::fromLatin1(v));
        if (c.plataforma) entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.plataforma));
        p.setProcessEnvironment(entorno);
        p.setWorkingDirectory(dir.ruta());
        p.start(QStringLiteral(RMAUTOIMPR_EXE), QStringList{parametros()} + c.argumentos);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2) << (c.plataforma ? c.plataforma : "sin plataforma");
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("pantalla")));
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}

TEST_F(Ejecutable, alta_articulo_con_remitos_o_crear_base_termina_con_2) {
    EXPECT_EQ(correr({parametros(), QStringLiteral("--alta-articulo"), QStringLiteral("--remitos"),
                      QStringLiteral("2015-03"), QStringLiteral("--carpeta"), dir.ruta()},
                     dir.ruta())
                  .estado,
              2);
    EXPECT_EQ(correr({QStringLiteral("--crear-base"), dir.archivo(QStringLiteral("otra.sqlite")),
                      QStringLiteral("--alta-articulo")},
                     dir.ruta())
                  .estado,
              2);
}

}  // namespace
