// The statistics database bootstrap: the login and database "QV_ESTADISTICAS" on the
// company database's server, the statistics connection and the command time-out.
// On the embedded server (@server=sqlite) the server is the folder of the company file
// and the statistics database is QV_ESTADISTICAS.sqlite beside it; the provider answers
// the login, role and database statements as a server would (ado/sqlite/servidor.h).
#pragma once
#include <QString>

class DB_Dll;

// Makes sure the login (and the database) exist, connects the statistics object and
// sets gTimeOut from its setting "TimeOut" (360 when missing, 0 or unreadable; a 0 is
// written back). Ignores every failure and shows nothing of its own.
void AbrirEstadisticas();

// Creates the login `login` with `password` and default database `baseDatos` on the
// server of the main connection (SQL Server or Oracle form) and grants it the roles;
// a missing default database is created with CreaBaseDatos; an existing login ends it.
// `db`: the object whose connection runs the SQL Server form (none: the main object).
void CreaUsuarioBD(const QString& baseDatos, const QString& login, const QString& password, DB_Dll* db = nullptr);

// Writes CDB7.SQL (database, login, roles) into the temporary folder and runs it on
// the main connection, reconnects the statistics object to the new database and runs
// completoqve.sql. False when it gave up (script missing, no connection).
bool CreaBaseDatos(const QString& servidor, const QString& login, const QString& password, QString& baseDatos);

// The statistics database's definition shipped with the program.
QString RutaCompletoQVE();
