// Which ADO connection strings the ODBC provider opens, and the ODBC connection string
// each one becomes:
//   Server=odbc:NAME (any provider of the SQL Server form): the data source NAME of
//     odbc.ini: "DSN=NAME;UID=<UId>;PWD=<Pwd>;" + "DATABASE=<Database>;" when the ADO
//     string names a database (a data source's own database is used when it names none);
//   SQLOLEDB form (SQLOLEDB, SQLNCLI, MSOLEDBSQL or no provider) with any other server
//     but "sqlite": SQL Server through the SQL Server driver installed (FreeTDS first),
//     a current TDS protocol version and UTF-8 as the client character set;
//   OraOLEDB / MSDAORA form: the Oracle driver installed, the data source as its DBQ.
// Values holding ";", "{", "}" or blanks at their ends are written between braces.
#pragma once
#include <QString>
#include <QStringList>

namespace ado::odbc {

enum class FormaOdbc { Ninguna, OrigenDeDatos, SqlServer, Oracle };

// The form an ADO connection string takes (Ninguna: not one the ODBC provider opens).
FormaOdbc FormaDeCadena(const QString& cadenaAdo);

struct CadenaOdbc {
    QString cadena;   // ODBC connection string; empty when it cannot be built
    QString destino;  // what it opens, for messages ("el origen de datos ODBC empresa_pg")
    QString base;     // the database the ADO string names (may be empty)
    QString error;    // why it cannot be built (no driver installed ...)
};

// `controladores`: the names of the drivers installed (odbcinst.ini), as the driver
// manager lists them. `preferidoSqlServer` / `preferidoOracle`: a driver name chosen by
// the installation (environment ZORVSUITE_ODBC_SQLSERVER / ZORVSUITE_ODBC_ORACLE), used
// when set.
CadenaOdbc ArmarCadenaOdbc(const QString& cadenaAdo, const QStringList& controladores,
                           const QString& preferidoSqlServer = QString(), const QString& preferidoOracle = QString());

// The driver for SQL Server among those installed: the preferred one when it is
// installed, else "FreeTDS", else one whose name holds "SQL Server" (the highest
// version), else one whose name holds "TDS"; empty when none is.
QString ControladorSqlServer(const QStringList& controladores, const QString& preferido = QString());
QString ControladorOracle(const QStringList& controladores, const QString& preferido = QString());

// A value as an ODBC connection string item takes it.
QString ValorOdbc(const QString& valor);

}  // namespace ado::odbc
