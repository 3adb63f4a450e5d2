// The statements by which the suite manages logins, roles and databases, read from a
// statement text, so that a provider whose server lacks them can answer them itself:
//   EXEC [owner.]procedure arg, 'arg', @name = arg ...
//   CREATE DATABASE name [COLLATE ...]
//   USE name
// Names and literals come without their quotes ('x', "x", [x], N'x').
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include "ado/errors.h"

namespace ado::dialecto {

struct LlamadaProcedimiento {
    QString procedimiento;   // without owner: "sp_addlogin"
    QStringList argumentos;  // the values in order (named ones too, without their @name =)
};

std::optional<LlamadaProcedimiento> LeerLlamada(const QString& sql);
std::optional<QString> LeerCrearBase(const QString& sql);  // the database's name
std::optional<QString> LeerUso(const QString& sql);        // the database's name

// The login and role procedures that have nothing to change where a server has no
// server-wide roles of the suite's kind (sp_addsrvrolemember, sp_password, ...).
bool EsProcedimientoDeRoles(const QString& procedimiento);

// The server's refusals of these statements, with its numbers: 15010 the login's
// default database does not exist, 15025 the login exists, 1801 the database exists.
// Fills `errores` and throws.
[[noreturn]] void FallarOrden(Errors& errores, long nativo, const QString& nombre, const QString& fuente);

// The first word of a statement, in upper case, read without parsing the rest.
QString PrimeraPalabra(const QString& sql);

}  // namespace ado::dialecto
