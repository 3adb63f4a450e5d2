// The built program against a real PostgreSQL server, as an office runs it: the schema
// and the demo company created with --crear-esquema, the remitos and purchases exports
// writing the same bytes as from SQLite out of the same rows, two programs exporting
// from one database at once, and the connection failures (a wrong password, a server
// that is down) ending with the suite's dialog and exit 2 within the connection time-out.
#include <gtest/gtest.h>
#include <QDir>
#include "tests/common/base_prueba.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"
#include "tests/servidor/servidor_pg.h"

namespace {

using prueba::Corrida;
using prueba::LeerArchivo;

const QByteArray kMarzoDemo("30712345671\r\n03/2015\r\n20150123456789 1 91 118\r\n20150198765432 2 91 40\r\n");

class ExportacionesPg : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIERE_SERVIDOR_PG();
        QDir().mkpath(dir.archivo(QStringLiteral("temp")));
    }
    Corrida correr(const QStringList& argumentos) const {
        return prueba::CorrerPrograma(argumentos,
                                      {dir.ruta(), {{QStringLiteral("TEMP"), dir.archivo(QStringLiteral("temp"))}}});
    }
    QString carpeta(const QString& nombre) const {
        QDir().mkpath(dir.archivo(nombre));
        return dir.archivo(nombre);
    }
    // Runs a job into a folder of its own; returns the folder.
    QString exportar(const QString& parametros, const char* trabajo, const char* periodo, const QString& nombre,
                     int estadoEsperado) const {
        const QString destino = carpeta(nombre);
        const Corrida c = correr({parametros, QString::fromLatin1(trabajo), QString::fromLatin1(periodo),
                                  QStringLiteral("--carpeta"), destino});
        EXPECT_EQ(c.estado, estadoEsperado)
            << trabajo << " " << nombre.toStdString() << ": " << c.errores.toStdString();
        return destino;
    }
    static QString sqlite(const QString& archivo) {
        return QStringLiteral("@server=sqlite;@dbname=") + archivo + QStringLiteral(";@usuario=ana;@Password=x;");
    }
    void mismosArchivos(const QString& a, const QString& b, const QStringList& nombres) const {
        for (const QString& n : nombres) {
            const QByteArray x = LeerArchivo(a + QLatin1Char('/') + n);
            EXPECT_FALSE(x.isEmpty()) << n.toStdString();
            EXPECT_EQ(x, LeerArchivo(b + QLatin1Char('/') + n)) << n.toStdString();
        }
    }

    prueba::CarpetaTemporal dir;
};

// The issue's own run: the schema and the demo company made by the program on the
// server, then the month's files, byte for byte those of the SQLite demo.
TEST_F(ExportacionesPg, la_demo_creada_con_crear_esquema_exporta_lo_mismo_que_sqlite) {
    prueba::BasePg pg({}, false, /*conEsquema*/ false);
    Corrida c = correr({pg.parametros(), QStringLiteral("--crear-esquema"), QStringLiteral("--demo")});
    ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
    const QString archivo = dir.archivo(QStringLiteral("empresa.sqlite"));
    c = correr({sqlite(archivo), QStringLiteral("--crear-esquema"), QStringLiteral("--demo")});
    ASSERT_EQ(c.estado, 0) << c.errores.toStdString();

    const QString r1 = exportar(pg.parametros(), "--remitos", "2015-03", QStringLiteral("pg_remitos"), 0);
    const QString r2 = exportar(sqlite(archivo), "--remitos", "2015-03", QStringLiteral("sqlite_remitos"), 0);
    EXPECT_EQ(LeerArchivo(r1 + QStringLiteral("/REMITOS_MAR_2015.txt")), kMarzoDemo);
    mismosArchivos(r1, r2, {QStringLiteral("REMITOS_MAR_2015.txt")});

    const QString c1 = exportar(pg.parametros(), "--compras", "2015-03", QStringLiteral("pg_compras"), 3);
    const QString c2 = exportar(sqlite(archivo), "--compras", "2015-03", QStringLiteral("sqlite_compras"), 3);
    mismosArchivos(c1, c2, {QStringLiteral("COMPRAS_MAR015.TXT"), QStringLiteral("COMPRAS_MAR015Alicuota.TXT")});

    // Run again on a complete database, the schema is left as it is.
    c = correr({pg.parametros(), QStringLiteral("--crear-esquema")});
    EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
}

struct CasoLote {
    const char* nombre;
    const char* fixture;
    const char* trabajo;
    const char* periodo;
    int estado;
    QStringList archivos;
};
void PrintTo(const CasoLote& c, std::ostream* os) { *os << c.nombre; }

class MismoLote : public ExportacionesPg, public ::testing::WithParamInterface<CasoLote> {};

// One fixture loaded into both servers, the same files out of both.
TEST_P(MismoLote, da_los_mismos_bytes_en_postgresql_y_en_sqlite) {
    const CasoLote& l = GetParam();
    prueba::BasePg pg({l.fixture});
    prueba::BaseDePrueba sqliteBase({l.fixture});
    const QString a = exportar(pg.parametros(), l.trabajo, l.periodo, QStringLiteral("pg"), l.estado);
    const QString b = exportar(sqlite(sqliteBase.ruta()), l.trabajo, l.periodo, QStringLiteral("sqlite"), l.estado);
    mismosArchivos(a, b, l.archivos);
}

INSTANTIATE_TEST_SUITE_P(
    Lotes, MismoLote,
    ::testing::Values(
        CasoLote{
            "remitos_de_marzo", "remitos.sql", "--remitos", "2015-03", 0, {QStringLiteral("REMITOS_MAR_2015.txt")}},
        CasoLote{
            "remitos_de_febrero", "remitos.sql", "--remitos", "2015-02", 0, {QStringLiteral("REMITOS_FEB_2015.txt")}},
        CasoLote{"compras_de_marzo",
                 "compras.sql",
                 "--compras",
                 "2015-03",
                 3,
                 {QStringLiteral("COMPRAS_MAR015.TXT"), QStringLiteral("COMPRAS_MAR015Alicuota.TXT")}}),
    [](const ::testing::TestParamInfo<CasoLote>& i) { return std::string(i.param.nombre); });

// Two offices' workstations exporting the same month from one database at once: each
// gets the whole file, the same as a run alone.
TEST_F(ExportacionesPg, dos_programas_a_la_vez_escriben_archivos_completos) {
    prueba::BasePg pg({"postgresql/remitos_muchos_libros.sql"}, true);
    const QString solo = exportar(pg.parametros(), "--remitos", "2015-06", QStringLiteral("solo"), 0);
    const QByteArray esperado = LeerArchivo(solo + QStringLiteral("/REMITOS_JUN_2015.txt"));
    ASSERT_EQ(esperado.count('\n'), 5002);
    ASSERT_TRUE(esperado.endsWith("30000000005099 5099 91 35693\r\n"));

    const QString uno = carpeta(QStringLiteral("uno")), dos = carpeta(QStringLiteral("dos"));
    const prueba::OpcionesCorrida o{dir.ruta(), {{QStringLiteral("TEMP"), dir.archivo(QStringLiteral("temp"))}}};
    QProcess* p1 = prueba::LanzarPrograma(
        {pg.parametros(), QStringLiteral("--remitos"), QStringLiteral("2015-06"), QStringLiteral("--carpeta"), uno}, o);
    QProcess* p2 = prueba::LanzarPrograma(
        {pg.parametros(), QStringLiteral("--remitos"), QStringLiteral("2015-06"), QStringLiteral("--carpeta"), dos}, o);
    const Corrida c1 = prueba::EsperarPrograma(p1), c2 = prueba::EsperarPrograma(p2);
    EXPECT_EQ(c1.estado, 0) << c1.errores.toStdString();
    EXPECT_EQ(c2.estado, 0) << c2.errores.toStdString();
    EXPECT_EQ(LeerArchivo(uno + QStringLiteral("/REMITOS_JUN_2015.txt")), esperado);
    EXPECT_EQ(LeerArchivo(dos + QStringLiteral("/REMITOS_JUN_2015.txt")), esperado);
}

// The start-up's connection failure: the suite's dialog (without a window, its text on
// standard error with the answer No), exit 2, and no wait beyond the connection time-out.
TEST_F(ExportacionesPg, clave_equivocada_termina_con_el_dialogo_de_conexion_y_2) {
    prueba::BasePg pg({}, true);
    const QString destino = carpeta(QStringLiteral("salida"));
    const Corrida c =
        correr({prueba::ParametrosPg(pg.nombre(), QStringLiteral("no-es-la-clave")), QStringLiteral("--remitos"),
                QStringLiteral("2015-03"), QStringLiteral("--carpeta"), destino});
    EXPECT_EQ(c.estado, 2) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral(" Error de Conexion a Base de Datos: "))) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Numero de Error: -2147467259"))) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("password authentication failed"))) << c.errores.toStdString();
    EXPECT_LT(c.milisegundos, 15000);
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportacionesPg, servidor_caido_termina_con_el_dialogo_de_conexion_y_2) {
    prueba::BasePg pg({}, true);
    const QString destino = carpeta(QStringLiteral("salida"));
    prueba::ServidorPg("detener");
    const Corrida c = correr({pg.parametros(), QStringLiteral("--remitos"), QStringLiteral("2015-03"),
                              QStringLiteral("--carpeta"), destino});
    prueba::ServidorPg("arrancar");
    EXPECT_EQ(c.estado, 2) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral(" Error de Conexion a Base de Datos: "))) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Estado de Sql: 08001"))) << c.errores.toStdString();
    EXPECT_LT(c.milisegundos, 15000);
    // the server is back: the same run now writes the file
    exportar(pg.parametros(), "--remitos", "2015-03", QStringLiteral("despues"), 0);
}

}  // namespace
