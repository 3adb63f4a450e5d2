// The ODBC provider answering on PostgreSQL, as the suite's server would, the
// statements that manage logins, roles and databases, so that the suite's bootstrap of
// its statistics database runs unchanged:
//   EXEC sp_addlogin login, password, database ...  15010 when the database does not
//       exist (names compared without case); 15025 when a role of that name exists;
//       otherwise the role is created with LOGIN and the password (its name as written:
//       the suite signs in with it as written).
//   EXEC sp_grantdbaccess login: CONNECT and TEMPORARY on the current database.
//   EXEC sp_addrolemember role, login: db_owner and db_ddladmin -> every privilege on
//       the schema public; db_datareader / db_datawriter -> reading / writing its
//       tables; the other roles have nothing to grant.
//   EXEC sp_addsrvrolemember and the other login procedures: accepted, no effect (no
//       server-wide role is given to a login whose password is fixed).
//   CREATE DATABASE X [COLLATE ...]: creates X (1801 when one of that name exists).
//   USE X: the session goes on with database X of the same server (911 when none).
#pragma once
#include <QString>
#include "ado/errors.h"

namespace ado::odbc {

// What the answers need of the session they run on.
class SesionPostgreSQL {
  public:
    virtual ~SesionPostgreSQL() = default;
    // Whether the query with one text parameter returns a row.
    virtual bool HayFila(const QString& sql, const QString& parametro, Errors& errores) = 0;
    virtual void EjecutarDirecto(const QString& sql, Errors& errores) = 0;
    virtual void CambiarBase(const QString& base, Errors& errores) = 0;  // 911 when it does not exist
    virtual QString BaseActual() const = 0;
};

// Answers `original` (the statement as the suite wrote it) when it is one of those
// above: true; otherwise false. Failures fill `errores` and throw.
bool ResponderComoPostgreSQL(SesionPostgreSQL& sesion, const QString& original, Errors& errores);

// A name between double quotes, as PostgreSQL takes it exactly as written.
QString NombreExacto(const QString& nombre);

}  // namespace ado::odbc
