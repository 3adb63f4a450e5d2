// The ODBC provider's answers on PostgreSQL (see servidor_postgresql.h).
#include "ado/odbc/servidor_postgresql.h"

#include "ado/dialecto/ordenes_servidor.h"
#include "ado/odbc/diagnosticos_odbc.h"
#include "base/literal_sql.h"

namespace ado::odbc {

namespace {

// Database names are matched without regard to case, so a request for "Stats" finds an existing
// "stats". The name is sent as a bound text parameter and never placed in the statement's text.
bool baseExiste(SesionPostgreSQL& s, const QString& base, Errors& errores) {
    return s.HayFila(QStringLiteral("SELECT 1 FROM pg_database WHERE lower(datname) = lower(?)"), base, errores);
}

// Arguments are read by position, and a missing one reads as an empty string. With no database, or
// with "master" in any case, the existence check is skipped. The role check compares names
// exactly, just as the double-quoted name given to CREATE ROLE keeps its case.
void agregarLogin(SesionPostgreSQL& s, const QStringList& args, Errors& errores) {
    const QString login = args.value(0).trimmed();
    const QString clave = args.value(1);
    const QString base = args.value(2).trimmed();
    if (!base.isEmpty() && base.compare(QLatin1String("master"), Qt::CaseInsensitive) != 0 &&
        !baseExiste(s, base, errores))
        dialecto::FallarOrden(errores, 15010, base, FuenteOdbc());
    if (s.HayFila(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), login, errores))
        dialecto::FallarOrden(errores, 15025, login, FuenteOdbc());
    s.EjecutarDirecto(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2").arg(NombreExacto(login), LiteralSQL(clave)),
                      errores);
}

void agregarAlRol(SesionPostgreSQL& s, const QString& rol, const QString& login, Errors& errores) {
    const QString quien = NombreExacto(login.trimmed());
    // db_owner and db_ddladmin receive the same grant. Any other role name matches no branch and
    // grants nothing, without failing.
    if (rol.compare(QLatin1String("db_owner"), Qt::CaseInsensitive) == 0 ||
        rol.compare(QLatin1String("db_ddladmin"), Qt::CaseInsensitive) == 0) {
        s.EjecutarDirecto(QStringLiteral("GRANT ALL ON SCHEMA public TO %1").arg(quien), errores);
    } else if (rol.compare(QLatin1String("db_datareader"), Qt::CaseInsensitive) == 0) {
        s.EjecutarDirecto(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(quien), errores);
        s.EjecutarDirecto(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(quien), errores);
    } else if (rol.compare(QLatin1String("db_datawriter"), Qt::CaseInsensitive) == 0) {
        s.EjecutarDirecto(
            QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(quien), errores);
    }
}

}  // namespace

// Embedded double quotes are doubled, so a"b becomes "a""b".
QString NombreExacto(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The forms are tried in order: an EXEC call, then CREATE DATABASE, then USE, and the first that
// parses decides the answer. A call to any other procedure returns what EsProcedimientoDeRoles
// says: when true the call is taken with no effect; when false the caller runs it itself.
bool ResponderComoPostgreSQL(SesionPostgreSQL& s, const QString& original, Errors& errores) {
    if (const auto llamada = dialecto::LeerLlamada(original)) {
        const QString& p = llamada->procedimiento;
        const QStringList& a = llamada->argumentos;
        if (p.compare(QLatin1String("sp_addlogin"), Qt::CaseInsensitive) == 0) {
            agregarLogin(s, a, errores);
            return true;
        }
        if (p.compare(QLatin1String("sp_grantdbaccess"), Qt::CaseInsensitive) == 0) {
            // The grant names the session's current database, so the answer depends on whichever
            // database an earlier USE left current.
            s.EjecutarDirecto(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2")
                                  .arg(NombreExacto(s.BaseActual()), NombreExacto(a.value(0).trimmed())),
                              errores);
            return true;
        }
        if (p.compare(QLatin1String("sp_addrolemember"), Qt::CaseInsensitive) == 0) {
            agregarAlRol(s, a.value(0).trimmed(), a.value(1), errores);
            return true;
        }
        return dialecto::EsProcedimientoDeRoles(p);
    }
    if (const auto base = dialecto::LeerCrearBase(original)) {
        // Fails with 1801 before CREATE DATABASE is sent when a database of that name already
        // exists, compared without case.
        if (baseExiste(s, *base, errores)) dialecto::FallarOrden(errores, 1801, *base, FuenteOdbc());
        s.EjecutarDirecto(QStringLiteral("CREATE DATABASE %1").arg(NombreExacto(base->trimmed())), errores);
        return true;
    }
    if (const auto base = dialecto::LeerUso(original)) {
        s.CambiarBase(base->trimmed(), errores);
        return true;
    }
    return false;
}

}  // namespace ado::odbc
