// The remitos export run by the built executable on the demo company with a value that
// would make a wrong file: the run is refused with a message naming the value and its
// receipt book (or setting), exit 1, and last month's file stays byte for byte.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include "ado/sqlite/base_sqlite.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"

namespace {

using prueba::Corrida;

// Last month's file, ending in CRLF like the export; every refused run must leave exactly these
// bytes behind.
const QByteArray kViejo("30712345679\r\n03/2015\r\nel archivo bueno del mes\r\n");

// One planted fault: an SQL statement run on the demo company, and a piece of text that stderr
// must contain.
struct CasoRemitos {
    const char* nombre;
    const char* sentencia;  // planted in the demo data
    const char* mensaje;    // part of the refusal, as stderr shows it
};
// gtest finds this overload by argument lookup and uses it when printing a parameter, so test
// names and failure output show the case's name.
void PrintTo(const CasoRemitos& c, std::ostream* os) { *os << c.nombre; }

class RemitosDelMes : public ::testing::Test {
  protected:
    // The demo company is created by the built executable itself; an ASSERT here ends the test
    // before the body runs.
    void SetUp() override {
        QDir().mkpath(salida());
        const Corrida c =
            prueba::CorrerPrograma({QStringLiteral("--crear-base"), base(), QStringLiteral("--demo")}, {dir.ruta()});
        ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
        QFile f(archivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is not closed explicitly; QFile's destructor closes and flushes it when SetUp
        // returns.
        f.write(kViejo);
    }
    QString base() const { return dir.archivo(QStringLiteral("empresa.sqlite")); }
    QString salida() const { return dir.archivo(QStringLiteral("salida")); }
    QString archivo() const { return salida() + QStringLiteral("/REMITOS_MAR_2015.txt"); }
    QStringList argumentos() const {
        return {QStringLiteral("@server=sqlite;@dbname=") + base() + QStringLiteral(";@usuario=ana;@Password=x;"),
                QStringLiteral("--remitos"), QStringLiteral("2015-03"), QStringLiteral("--carpeta"), salida()};
    }
    void esperarArchivoAnterior() const {
        EXPECT_EQ(prueba::LeerArchivo(archivo()), kViejo);
        // QDir::Hidden is included so that a hidden working file left by the run also breaks the
        // exact one-name list.
        EXPECT_EQ(QDir(salida()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("REMITOS_MAR_2015.txt")});
    }
    prueba::CarpetaTemporal dir;
};

class FallasRemitos : public RemitosDelMes, public ::testing::WithParamInterface<CasoRemitos> {};

// Besides exit 1 and the planted value's message, the run must not reach the no-records message,
// so the failure comes from the check on the value and not from an empty month.
TEST_P(FallasRemitos, rechaza_la_corrida_y_deja_el_archivo_anterior) {
    ado::sqlite::EjecutarGuion(base(), QString::fromUtf8(GetParam().sentencia));
    const Corrida c = prueba::CorrerPrograma(argumentos(), {dir.ruta()});
    EXPECT_EQ(c.estado, 1) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QString::fromUtf8(GetParam().mensaje))) << c.errores.toStdString();
    EXPECT_FALSE(c.errores.contains(QStringLiteral("No se encontraron registros"))) << c.errores.toStdString();
    esperarArchivoAnterior();
}

// A file-size limit (ulimit -f 0): the write fails, is named, and ends the run with 1
// instead of killing the process; the database's own writes fail too and are ignored.
TEST_F(RemitosDelMes, limite_de_tamano_es_una_escritura_fallida) {
    auto* p = new QProcess;
    p->setWorkingDirectory(dir.ruta());
    p->setProperty("rm_inicio", QDateTime::currentMSecsSinceEpoch());
    // The shell sets the limit and then execs the program: $0 is the executable and "$@" its
    // arguments. The limit applies to the program, and the process being waited on is the program
    // itself. With a zero limit, any growing write raises SIGXFSZ; only if that signal is not
    // fatal does the write fail and let the program report it.
    p->start(QStringLiteral("/bin/sh"),
             QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -f 0 && exec \"$0\" \"$@\""),
                         QStringLiteral(RMAUTOIMPR_EXE)} +
                 argumentos());
    const Corrida c = prueba::EsperarPrograma(p);
    EXPECT_EQ(c.estado, 1) << c.errores.toStdString();
    // The message must name the final file path, not a working file.
    EXPECT_TRUE(c.errores.contains(QStringLiteral("No se pudo grabar el archivo ") + archivo()))
        << c.errores.toStdString();
    esperarArchivoAnterior();
}

// The value is pasted into the SQL text by literal concatenation, so it is written as SQL: a
// quoted string, a bare number or a blob literal. The WHERE picks the book whose CAI appears in
// the expected message.
#define PUNTO_DE_VENTA(valor) "UPDATE V_TA_CPTE SET R_SUC_DEFAULT = " valor " WHERE ObservacionesR = '20150198765432';"
// The first two cases also check the quoted value. The other cases match only this tail and leave
// unchecked how the value is shown.
#define PUNTO_NO_NUMERO "del talonario de remitos con CAI 20150198765432 no es un número"

// In the CUIT case the doubled apostrophe is SQL escaping: the stored value is 30-71234567'9, as
// the message quotes it.
INSTANTIATE_TEST_SUITE_P(
    Remitos, FallasRemitos,
    ::testing::Values(
        CasoRemitos{"punto_de_venta_con_letras", PUNTO_DE_VENTA("'abc'"), "El punto de venta \"abc\" " PUNTO_NO_NUMERO},
        CasoRemitos{"punto_de_venta_con_coma", PUNTO_DE_VENTA("'1,5'"), "El punto de venta \"1,5\" " PUNTO_NO_NUMERO},
        CasoRemitos{"punto_de_venta_fuera_de_rango", PUNTO_DE_VENTA("1e400"), PUNTO_NO_NUMERO},
        CasoRemitos{"punto_de_venta_binario", PUNTO_DE_VENTA("X'0102'"), PUNTO_NO_NUMERO},
        CasoRemitos{"punto_de_venta_de_cinco_cifras", PUNTO_DE_VENTA("'12345'"), PUNTO_NO_NUMERO},
        CasoRemitos{"comprobante_mal_formado",
                    "UPDATE V_MV_CPTE SET IDCOMPROBANTE = '0002ABC00040R' WHERE IDCOMPROBANTE = '000200000040R';",
                    "El remito \"0002ABC00040R\" del talonario con CAI 20150198765432"},
        CasoRemitos{"cuit_con_apostrofo", "UPDATE TA_CONFIGURACION SET Valor = '30-71234567''9' WHERE Clave = 'CUIT';",
                    "El CUIT \"30-71234567'9\" de la configuración general del sistema contiene un apóstrofo"},
        CasoRemitos{"cuit_fuera_del_juego_de_caracteres",
                    "UPDATE TA_CONFIGURACION SET Valor = '30-7123456Ω-9' WHERE Clave = 'CUIT';",
                    "El CUIT \"30-7123456Ω-9\" de la configuración general del sistema"}),
    [](const ::testing::TestParamInfo<CasoRemitos>& i) { return std::string(i.param.nombre); });

}  // namespace
