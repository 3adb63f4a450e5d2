// The ODBC provider: database servers reached through unixODBC and the server's driver
// (FreeTDS or Microsoft's for SQL Server, psqlODBC for PostgreSQL, Oracle's for
// Oracle, or any data source of odbc.ini). The DBMS the driver reports chooses the
// server's traits (ado/rasgos/rasgos_servidor.h): SQL Server and Oracle receive the
// statements as the suite's code wrote them (on Oracle the data-access class has
// already translated them); PostgreSQL receives the translation of
// traduccion_postgresql.cpp, its sessions read dd/mm/yyyy dates day first, and the
// logins, roles and databases the suite manages are answered by servidor_postgresql.cpp.
// The provider itself is clase_proveedor_odbc.h.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include "ado/odbc/cadena_odbc.h"
#include "ado/provider.h"

namespace ado::odbc {

// Opens the ADO connection string (one of the forms of cadena_odbc.h) within `plazo`
// seconds. Every failure is a connection failure (E_FAIL) with every diagnostic record
// of the driver in `errores`.
std::unique_ptr<Provider> AbrirProveedorOdbc(const QString& cadenaAdo, long plazo, Errors& errores);

// The names of the drivers the driver manager has registered (odbcinst.ini).
QStringList ControladoresInstalados();

}  // namespace ado::odbc
