// The company file and the stock sqlite3 shell: the shell reads and writes a file the
// program created, a month loaded with the shell's .import exports to the same bytes as
// the demo month the program loaded, the program's comparisons find rows the shell
// typed, and both leave a file whose integrity check answers "ok". The file of the
// earlier layout (tests/fixtures/empresa_version0.sqlite) exports the same after the
// program has upgraded it; a file newer than the program is refused.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include "tests/common/carpeta_temporal.h"

namespace {

struct Corrida {
    int estado;
    QString salida;
    QString errores;
};

Corrida correr(const QString& programa, const QStringList& argumentos, const QString& carpeta,
               const QByteArray& entrada = {}) {
    QProcess p;
    p.setWorkingDirectory(carpeta);
    p.start(programa, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

const QByteArray kMarzoDemo = "30712345671\r\n03/2015\r\n20150123456789 1 91 118\r\n20150198765432 2 91 40\r\n";

class HerramientasSqlite : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(QStringLiteral(SQLITE3_SHELL)))
            << "the stock sqlite3 shell is a test dependency (scripts/preparar.sh installs it)";
    }
    QString base() const { return dir.archivo(QStringLiteral("empresa.sqlite")); }
    Corrida programa(const QStringList& argumentos) const {
        return correr(QStringLiteral(RMAUTOIMPR_EXE), argumentos, dir.ruta());
    }
    Corrida crear(bool demo) const {
        QStringList a{QStringLiteral("--crear-base"), base()};
        if (demo) a << QStringLiteral("--demo");
        return programa(a);
    }
    Corrida exportar(const char* mes) const {
        return programa(
            {QStringLiteral("@server=sqlite;@dbname=") + base() + QStringLiteral(";@usuario=ana;@Password=x;"),
             QStringLiteral("--remitos"), QString::fromUtf8(mes), QStringLiteral("--carpeta"), dir.ruta()});
    }
    // The stock shell on the company file, the script on its standard input.
    Corrida shell(const QByteArray& guion) const {
        return correr(QStringLiteral(SQLITE3_SHELL), {QStringLiteral("-bail"), base()}, dir.ruta(), guion);
    }
    prueba::CarpetaTemporal dir;
};

TEST_F(HerramientasSqlite, un_mes_cargado_con_import_exporta_lo_mismo_que_la_demo) {
    ASSERT_EQ(crear(false).estado, 0);
    escribir(dir.archivo(QStringLiteral("talonarios.csv")),
             "CODIGO,ObservacionesR,R_SUC_DEFAULT\nRM,20150123456789,1\nRM,20150198765432,2\n"
             "RM,20150211111111,3\nFA,60000000000001,1\n");
    escribir(dir.archivo(QStringLiteral("remitos.csv")),
             "TC,IDCOMPROBANTE,FECHA\n"
             "RM,000100000090R,2015-02-10 09:15:00\nRM,000300000007R,2015-02-28 00:00:00\n"
             "RM,000100000101R,2015-03-02 00:00:00\nRM,000200000040R,2015-03-15 00:00:00\n"
             "RM,000100000118R,2015-03-31 00:00:00\nRM,000100000119R,2015-03-31 10:00:00\n"
             "RM,000100000200X,2015-03-20 00:00:00\nFA,000100000300A,2015-03-20 00:00:00\n"
             "RM,000100000120R,2015-04-01 00:00:00\nRM,000200000041R,2015-04-01 00:00:00\n");
    const Corrida c = shell(
        ".import --csv talonarios.csv T_CSV\n"
        "INSERT INTO V_TA_CPTE (CODIGO, ObservacionesR, R_SUC_DEFAULT) SELECT * FROM T_CSV;\n"
        "DROP TABLE T_CSV;\n"
        ".import --csv remitos.csv R_CSV\n"
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA) SELECT * FROM R_CSV;\n"
        "DROP TABLE R_CSV;\n"
        "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('CUIT', '30-71234567-1');\n"
        "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('ana', 1);\n"
        "SELECT count(*) FROM V_MV_CPTE;\n");
    ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
    EXPECT_EQ(c.salida.toStdString(), "10\n");
    const Corrida e = exportar("2015-03");
    EXPECT_EQ(e.estado, 0) << e.errores.toStdString();
    EXPECT_EQ(leer(dir.archivo(QStringLiteral("REMITOS_MAR_2015.txt"))), kMarzoDemo);
    EXPECT_EQ(shell("PRAGMA integrity_check;\n").salida.toStdString(), "ok\n");
}

TEST_F(HerramientasSqlite, el_shell_lee_y_escribe_cada_tabla_de_una_base_del_programa) {
    ASSERT_EQ(crear(true).estado, 0);
    const Corrida tablas = shell("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%';\n");
    ASSERT_EQ(tablas.estado, 0) << tablas.errores.toStdString();
    const QStringList nombres = tablas.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(nombres.size(), 20);
    QByteArray guion;
    for (const QString& t : nombres) {
        // each statement is prepared against every index and declared collation of the table
        const QByteArray n = "\"" + t.toUtf8() + "\"";
        guion += "SELECT count(*) FROM " + n + ";\nUPDATE " + n + " SET rowid = rowid;\nDELETE FROM " + n +
                 " WHERE rowid < 0;\nINSERT INTO " + n + " SELECT * FROM " + n + " WHERE 0;\n";
    }
    const Corrida c = shell(guion);
    EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
    // what the program wrote reads back in the shell
    EXPECT_EQ(shell("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'RM' AND FECHA >= '2015-03-01' AND "
                    "FECHA <= '2015-03-31 00:00:00' AND substr(IDCOMPROBANTE, 1, 4) = '0001' ORDER BY 1;\n")
                  .salida.toStdString(),
              "000100000101R\n000100000118R\n000100000200X\n");
}

TEST_F(HerramientasSqlite, lo_tipeado_en_el_shell_se_compara_como_en_el_servidor) {
    ASSERT_EQ(crear(true).estado, 0);
    // a book typed "rm " with blanks, a remito typed "rm" with a date-only text
    const Corrida c = shell(
        "INSERT INTO V_TA_CPTE (CODIGO, ObservacionesR, R_SUC_DEFAULT) VALUES ('rm ', ' 20159999999999 ', 4);\n"
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA) VALUES ('rm', '000400000077r', '2015-03-31');\n");
    ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
    const Corrida e = exportar("2015-03");
    EXPECT_EQ(e.estado, 0) << e.errores.toStdString();
    EXPECT_EQ(leer(dir.archivo(QStringLiteral("REMITOS_MAR_2015.txt"))), kMarzoDemo + "20159999999999 4 91 77\r\n");
    // the program has written too (the access log); the file is sound for the stock tools
    EXPECT_EQ(shell("SELECT count(*) > 0 FROM Control_Acceso;\nPRAGMA integrity_check;\n").salida.toStdString(),
              "1\nok\n");
}

TEST_F(HerramientasSqlite, la_capa_anterior_se_actualiza_y_exporta_lo_mismo) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(RM_SOURCE_DIR "/tests/fixtures/empresa_version0.sqlite"), base()));
    QFile::setPermissions(base(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_NE(shell("SELECT count(*) FROM V_MV_CPTE;\n").estado, 0);  // the earlier layout needs the program
    const Corrida e = exportar("2015-03");
    // The earlier file holds the demo's former CUIT, whose check digit is wrong: the file
    // is written as before, and the check after writing says so.
    EXPECT_EQ(e.estado, 3) << e.errores.toStdString();
    EXPECT_EQ(leer(dir.archivo(QStringLiteral("REMITOS_MAR_2015.txt"))),
              QByteArray("30712345679") + kMarzoDemo.mid(QByteArray("30712345671").size()));
    EXPECT_EQ(
        shell("SELECT count(*) FROM V_MV_CPTE;\nPRAGMA user_version;\nPRAGMA integrity_check;\n").salida.toStdString(),
        "10\n1\nok\n");
}

TEST_F(HerramientasSqlite, un_archivo_mas_nuevo_se_rechaza_con_un_mensaje_claro) {
    ASSERT_EQ(crear(true).estado, 0);
    ASSERT_EQ(shell("PRAGMA user_version = 99;\n").estado, 0);
    const Corrida e = exportar("2015-03");
    EXPECT_EQ(e.estado, 2);
    EXPECT_TRUE(e.errores.contains(QStringLiteral("versión más nueva del programa"))) << e.errores.toStdString();
}

}  // namespace
