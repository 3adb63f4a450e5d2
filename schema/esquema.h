// The company database schema, one script per server (schema/sqlite/empresa.sql,
// schema/postgresql/empresa.sql, schema/sqlserver/empresa.sql), and the demo data set
// (schema/demo.sql, plain INSERTs with ISO dates that every server reads), compiled
// into the program as resources.
#pragma once
#include <QString>
#include <QStringList>

namespace ado {
class Connection;
}

namespace esquema {
// The SQL that creates every table and view the program uses, for a kind of server
// ("sqlite", "postgresql", "sqlserver"); empty for a server there is no script for.
QString TextoEmpresa(const QString& servidor = QStringLiteral("sqlite"));
QString TextoDemo();  // the demo company's rows

// Creates (or completes) the SQLite database file with the schema, and with the demo
// rows when `demo`. Throws base::Error on failure.
void CrearBase(const QString& archivo, bool demo);

// Creates (or completes) the schema, and the demo rows when `demo`, in the database the
// open connection reaches, with the script of its kind of server, as one transaction:
// on a failure nothing of it remains. Throws base::Error (a server without a script
// among them: error 5 naming it).
void CrearEsquema(ado::Connection& cn, bool demo);

// A script cut into the batches its server runs one at a time: at lines holding only
// "GO" for SQL Server; whole for the others.
QStringList LotesDe(const QString& script, const QString& servidor);
}  // namespace esquema
