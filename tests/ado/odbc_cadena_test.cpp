// The ODBC connection strings the suite's ADO forms become, the driver chosen among
// those installed, and the SQLSTATEs of a failure turned into the numbers the suite's
// code acts on.
#include <gtest/gtest.h>
#include "ado/connection.h"
#include "ado/odbc/cadena_odbc.h"
#include "base/error.h"
#include "ado/odbc/diagnosticos_odbc.h"
#include "ado/odbc/proveedor_odbc.h"
#include "ado/provider.h"
#include "tests/common/nombre_de_caso.h"

using namespace ado::odbc;

namespace {

// The driver list most cases use: FreeTDS and two PostgreSQL drivers, with no Microsoft or Oracle
// driver among them.
const QStringList kInstalados = {QStringLiteral("PostgreSQL ANSI"), QStringLiteral("PostgreSQL Unicode"),
                                 QStringLiteral("FreeTDS")};

struct CasoCadena {
    const char* nombre;
    const char* ado;
    QStringList controladores;
    // An empty enError passes any error text, since QString::contains of an empty string is true.
    const char* odbc;     // empty: refused
    const char* enError;  // part of the message when refused
};
// Lets gtest print a case by its name alone.
void PrintTo(const CasoCadena& c, std::ostream* os) { *os << c.nombre; }

class CadenaOdbcPorForma : public ::testing::TestWithParam<CasoCadena> {};

TEST_P(CadenaOdbcPorForma, arma_la_cadena_del_controlador) {
    const CasoCadena& c = GetParam();
    const CadenaOdbc r = ArmarCadenaOdbc(QString::fromUtf8(c.ado), c.controladores);
    EXPECT_EQ(r.cadena.toStdString(), c.odbc);
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.enError))) << r.error.toStdString();
}

// Cases traced through ArmarCadenaOdbc. With FreeTDS, "host,port" is split into SERVER and PORT,
// and TDS_Version and ClientCharset are appended. The Microsoft driver keeps SERVER=SRV01,1433,
// and version 18 is chosen over 17. "odbc:name" becomes DSN, and an empty Database adds no
// DATABASE. A value with braces or ";" goes in braces with each "}" doubled: {a}b becomes {{a}}b}.
// Oracle's Data Source becomes DBQ, while sqlite, or no fitting driver, gives an empty string and
// an error.
INSTANTIATE_TEST_SUITE_P(
    Formas, CadenaOdbcPorForma,
    ::testing::Values(
        // the suite's SQL Server form as DB_Dll builds it ("Database =" with its blank)
        CasoCadena{
            "sql_server_por_freetds", "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=ana;Pwd=x;", kInstalados,
            "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=EMPRESA;UID=ana;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;", ""},
        CasoCadena{"sql_server_con_puerto", "PROVIDER=SQLOLEDB;Server=10.0.0.5,1533;Database =EMPRESA;UId=ana;Pwd=x;",
                   kInstalados,
                   "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1533;DATABASE=EMPRESA;UID=ana;PWD=x;TDS_Version=7.4;"
                   "ClientCharset=UTF-8;",
                   ""},
        CasoCadena{
            "sql_server_con_instancia", "PROVIDER=SQLOLEDB;Server=SRV01\\CONTABLE;Database =E;UId=ana;Pwd=x;",
            kInstalados,
            "DRIVER={FreeTDS};SERVER=SRV01\\CONTABLE;DATABASE=E;UID=ana;PWD=x;TDS_Version=7.4;ClientCharset=UTF-8;",
            ""},
        CasoCadena{"sql_server_por_el_controlador_de_microsoft",
                   "PROVIDER=SQLOLEDB;Server=SRV01,1433;Database =EMPRESA;UId=ana;Pwd=x;",
                   {QStringLiteral("ODBC Driver 17 for SQL Server"), QStringLiteral("ODBC Driver 18 for SQL Server")},
                   "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01,1433;DATABASE=EMPRESA;UID=ana;PWD=x;",
                   ""},
        CasoCadena{"sql_server_sin_controlador",
                   "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=ana;Pwd=x;",
                   {QStringLiteral("PostgreSQL Unicode")},
                   "",
                   "tdsodbc"},
        CasoCadena{"clave_con_llaves_va_entre_llaves", "PROVIDER=SQLOLEDB;Server=odbc:empresa_pg;UId=ana;Pwd={a}b;",
                   kInstalados, "DSN=empresa_pg;UID=ana;PWD={{a}}b};", ""},
        // the ADO string carries a value with ";" between quotes; ODBC gets it in braces
        CasoCadena{"clave_con_punto_y_coma_entre_comillas",
                   "PROVIDER=SQLOLEDB;Server=odbc:empresa_pg;UId=ana;Pwd=\"p;}=x{\";", kInstalados,
                   "DSN=empresa_pg;UID=ana;PWD={p;}}=x{};", ""},
        CasoCadena{"origen_de_datos_con_base",
                   "PROVIDER=SQLOLEDB;Server=odbc:empresa_pg;Database =empresa;UId=ana;Pwd=x;", kInstalados,
                   "DSN=empresa_pg;UID=ana;PWD=x;DATABASE=empresa;", ""},
        CasoCadena{"origen_de_datos_sin_base_usa_la_suya",
                   "PROVIDER=SQLOLEDB;Server=odbc:empresa_pg;Database =;UId=ana;Pwd=x;",
                   {},
                   "DSN=empresa_pg;UID=ana;PWD=x;",
                   ""},
        CasoCadena{"origen_de_datos_sin_nombre", "PROVIDER=SQLOLEDB;Server=odbc:;Database =e;UId=ana;Pwd=x;",
                   kInstalados, "", "odbc:"},
        // the Oracle form of DB_Dll: the data source as the driver's TNS name
        CasoCadena{"oracle",
                   "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=ana;Password=x;",
                   {QStringLiteral("FreeTDS"), QStringLiteral("Oracle 19 ODBC driver")},
                   "DRIVER={Oracle 19 ODBC driver};DBQ=EMPRESA;UID=ana;PWD=x;",
                   ""},
        CasoCadena{"oracle_sin_controlador", "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=ana;Password=x;",
                   kInstalados, "", "Oracle"},
        CasoCadena{"sqlite_no_es_odbc", "PROVIDER=SQLOLEDB;Server=sqlite;Database =e.sqlite;UId=ana;Pwd=x;",
                   kInstalados, "", "no corresponde"}),
    prueba::PorNombre());

// With the list alone FreeTDS is chosen even though the Microsoft driver is installed. A chosen
// name matches without case, and a chosen driver that is not installed falls back to FreeTDS. No
// Oracle driver in the list gives an empty name.
TEST(ControladorOdbc, el_elegido_por_la_instalacion_va_primero_y_si_no_freetds) {
    const QStringList instalados = {QStringLiteral("ODBC Driver 18 for SQL Server"), QStringLiteral("FreeTDS")};
    EXPECT_EQ(ControladorSqlServer(instalados).toStdString(), "FreeTDS");
    EXPECT_EQ(ControladorSqlServer(instalados, QStringLiteral("odbc driver 18 for sql server")).toStdString(),
              "ODBC Driver 18 for SQL Server");
    EXPECT_EQ(ControladorSqlServer(instalados, QStringLiteral("No Instalado")).toStdString(), "FreeTDS");
    EXPECT_TRUE(ControladorOracle(instalados).isEmpty());
}

// Debian's tdsodbc registers "FreeTDS" with the driver manager: the driver is found by
// its name on this machine, as on an office's.
TEST(ControladorOdbc, freetds_esta_registrado_en_el_administrador_odbc) {
    // Depends on the ODBC drivers registered on the machine running the test.
    EXPECT_TRUE(ControladoresInstalados().contains(QStringLiteral("FreeTDS")));
    EXPECT_EQ(ControladorSqlServer(ControladoresInstalados()).toStdString(), "FreeTDS");
}

struct CasoDiagnostico {
    const char* nombre;
    const char* sqlState;
    Dbms dbms;
    // nativoDelControlador is the native code the driver reports; nativo is the one the resulting
    // Error carries.
    long nativoDelControlador;
    long numero;
    long nativo;
};
void PrintTo(const CasoDiagnostico& c, std::ostream* os) { *os << c.nombre; }

class DiagnosticoOdbc : public ::testing::TestWithParam<CasoDiagnostico> {};

TEST_P(DiagnosticoOdbc, da_el_numero_que_la_suite_atiende) {
    const CasoDiagnostico& c = GetParam();
    const ado::Error e =
        ErrorDeDiagnostico({QString::fromLatin1(c.sqlState), c.nativoDelControlador, QStringLiteral("x")}, c.dbms);
    // The SQLSTATE passes through unchanged; only Number and NativeError are mapped.
    EXPECT_EQ(e.SQLState.toStdString(), c.sqlState);
    EXPECT_EQ(e.Number, c.numero);
    EXPECT_EQ(e.NativeError, c.nativo);
}

// PostgreSQL states get the native numbers the SQL Server cases carry: 42P01 gets 208 as 42S02
// does, and 23505 gets 2627 as 23000 does. A lost or restarted connection leaves native 0 whatever
// the driver said. A timeout from either DBMS gives DB_E_ABORTLIMITREACHED.
INSTANTIATE_TEST_SUITE_P(
    Estados, DiagnosticoOdbc,
    ::testing::Values(
        CasoDiagnostico{"sin_conexion", "08001", Dbms::PostgreSQL, 101, ado::E_FAIL, 17},
        CasoDiagnostico{"conexion_perdida", "08S01", Dbms::PostgreSQL, 35, ado::E_FAIL, 0},
        CasoDiagnostico{"servidor_reiniciado", "57P01", Dbms::PostgreSQL, 35, ado::E_FAIL, 0},
        CasoDiagnostico{"clave_equivocada", "28P01", Dbms::PostgreSQL, 1, ado::E_FAIL, 18456},
        CasoDiagnostico{"tiempo_agotado", "57014", Dbms::PostgreSQL, 1, ado::DB_E_ABORTLIMITREACHED, 0},
        CasoDiagnostico{"tiempo_agotado_sql_server", "HYT00", Dbms::SqlServer, 0, ado::DB_E_ABORTLIMITREACHED, 0},
        CasoDiagnostico{"tabla_inexistente", "42P01", Dbms::PostgreSQL, 1, ado::DB_E_NOTABLE, 208},
        CasoDiagnostico{"tabla_inexistente_sql_server", "42S02", Dbms::SqlServer, 208, ado::DB_E_NOTABLE, 208},
        CasoDiagnostico{"clave_duplicada", "23505", Dbms::PostgreSQL, 1, ado::DB_E_INTEGRITYVIOLATION, 2627},
        CasoDiagnostico{"clave_duplicada_sql_server", "23000", Dbms::SqlServer, 2627, ado::DB_E_INTEGRITYVIOLATION,
                        2627},
        CasoDiagnostico{"texto_truncado", "22001", Dbms::PostgreSQL, 1, ado::DB_E_ERRORSINCOMMAND, 8152},
        CasoDiagnostico{"objeto_existente", "42P07", Dbms::PostgreSQL, 1, ado::DB_E_ERRORSINCOMMAND, 2714},
        CasoDiagnostico{"sintaxis", "42601", Dbms::PostgreSQL, 1, ado::DB_E_ERRORSINCOMMAND, 102},
        CasoDiagnostico{"sin_origen_de_datos", "IM002", Dbms::Otro, 0, ado::E_FAIL, 0}),
    prueba::PorNombre());

// Driver labels are removed from the description: PostgreSQL's "ERROR: " prefix and the text after
// ";\n", and FreeTDS's bracketed tags. Source is set to the OLE DB provider name for ODBC.
TEST(DiagnosticoOdbc, la_descripcion_sale_sin_etiquetas_del_controlador) {
    const ado::Error pg = ErrorDeDiagnostico(
        {QStringLiteral("42P01"), 1,
         QStringLiteral("ERROR: relation \"nada\" does not exist;\nError while executing the query")},
        Dbms::PostgreSQL);
    EXPECT_EQ(pg.Description.toStdString(), "relation \"nada\" does not exist");
    const ado::Error ss = ErrorDeDiagnostico(
        {QStringLiteral("42S02"), 208, QStringLiteral("[FreeTDS][SQL Server]Invalid object name 'nada'.")},
        Dbms::SqlServer);
    EXPECT_EQ(ss.Description.toStdString(), "Invalid object name 'nada'.");
    EXPECT_EQ(ss.Source.toStdString(), "Microsoft OLE DB Provider for ODBC Drivers");
}

}  // namespace

namespace {

// Every diagnostic record of a failed connection reaches Errors, in the driver's order,
// each a connection failure for the suite's code.
TEST(ConexionOdbc, una_conexion_fallida_deja_cada_registro_del_controlador) {
    // Port 1 on the loopback address makes the connection fail; at least two driver records are
    // then expected.
    ado::Connection cn;
    EXPECT_THROW(cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =EMPRESA;UId=sa;Pwd=x;")),
                 base::Error);
    ASSERT_GE(cn.errors().Count(), 2);
    for (int i = 0; i < cn.errors().Count(); ++i) {
        const ado::Error& e = cn.errors().Item(i);
        EXPECT_TRUE(e.SQLState.startsWith(QLatin1String("08"))) << e.SQLState.toStdString();
        EXPECT_EQ(e.Number, ado::E_FAIL);
        EXPECT_EQ(e.Source.toStdString(), "Microsoft OLE DB Provider for ODBC Drivers");
        EXPECT_FALSE(e.Description.isEmpty());
    }
    // After the failed Open the connection stays closed.
    EXPECT_EQ(cn.State(), ado::adStateClosed);
}

}  // namespace

// Every value DB_Dll places in an ADO connection string comes back whole from the
// string's reader, whatever it holds.
TEST(CadenaAdo, cada_valor_vuelve_entero_de_la_cadena) {
    // The values hold ";", braces, double and single quotes, "=", an empty text and a blank. Each
    // is written with ValorAdo and read back with ValorDeCadena.
    const char* const valores[] = {"x",        "p;}=x{", "a\"b;", "\"entre comillas\"", "'simple;'",
                                   "{llaves}", "=",      "",      "con blanco"};
    for (const char* v : valores) {
        const QString valor = QString::fromUtf8(v);
        const QString cadena = QStringLiteral("PROVIDER=SQLOLEDB;Server=odbc:pg;Database =e;UId=ana;Pwd=") +
                               ado::ValorAdo(valor) + QStringLiteral(";Mode=Read;");
        EXPECT_EQ(ado::ValorDeCadena(cadena, QStringLiteral("Pwd")).toStdString(), v) << cadena.toStdString();
        // The keys after and before Pwd must also read back intact, so a quoted value cannot
        // swallow its neighbours.
        EXPECT_EQ(ado::ValorDeCadena(cadena, QStringLiteral("Mode")).toStdString(), "Read") << cadena.toStdString();
        EXPECT_EQ(ado::ValorDeCadena(cadena, QStringLiteral("UId")).toStdString(), "ana") << cadena.toStdString();
    }
    // values without ";" are written as they are, as the suite's string always was
    EXPECT_EQ(ado::ValorAdo(QStringLiteral("C:\\datos\\base.mdb")).toStdString(), "C:\\datos\\base.mdb");
}
