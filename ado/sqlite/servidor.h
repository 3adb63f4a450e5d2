// The embedded provider answering, as the suite's server would, the statements that
// manage logins, roles and databases, so that the suite's bootstrap runs unchanged on a
// folder of SQLite files. The "server" is the folder of the file a connection was first
// opened on; the database X is the file X.sqlite in that folder.
//   EXEC sp_addlogin login, password, database ...  15010 when the database's file does
//       not exist; 15025 (the login exists) when it does, except the first time after
//       CREATE DATABASE made that file on this connection: the login is new then.
//   EXEC sp_addsrvrolemember, sp_addrolemember, sp_grantdbaccess and the other login
//       and role procedures: accepted; a file has no logins or roles to change.
//   CREATE DATABASE X [COLLATE ...]: creates the empty file X.sqlite (1801 when it
//       exists); comparisons are the provider's own on every connection to it.
//   USE X: the connection goes on with X.sqlite (911 when there is no such file).
// And the server's check that SQLite lacks: a view that reads a missing table or view
// is refused with 208 and not kept (SQLite would create it and fail on first use).
#pragma once
#include <sqlite3.h>
#include <QSet>
#include <QString>
#include "ado/errors.h"

namespace ado::sqlite {

struct Servidor {
    QString carpeta;            // the server's folder (absolute)
    QSet<QString> basesNuevas;  // files made by CREATE DATABASE whose login is not made yet
};

struct RespuestaServidor {
    bool atendida = false;  // answered here: nothing for SQLite to run
    QString usarArchivo;    // USE: the file the connection goes on with
    QString usarNombre;     // and the database name it was given
};

// Answers one statement (already translated) when it is one of those above; otherwise
// returns atendida false. Failures fill `errores` and throw, like any statement's.
RespuestaServidor ResponderComoServidor(Servidor& servidor, const QString& sql, Errors& errores);

// The file a database name designates on the server: a name with a folder is a path
// (relative to the current folder); a bare name is a file in the server's folder.
// ".sqlite" is appended when the name has no extension.
QString ArchivoEnServidor(const Servidor& servidor, const QString& nombre);

// Called after a statement ran: when it created a view that cannot be read because an
// object it names does not exist, the view is dropped and 208 is thrown.
void VerificarVistaCreada(sqlite3* db, const QString& sql, Errors& errores);

}  // namespace ado::sqlite
