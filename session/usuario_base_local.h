// Who may sign in to the embedded database. A server refuses a login it does not know;
// the embedded file has no logins, so the sign-in dialog asks the company's user list
// (ta_usuarios) instead. This is a check against mistyped or unknown names, not a
// protection: whoever can read the file can read its data (its protection is the
// file's permissions).
#pragma once
#include <QString>

// Whether `servidor` names the embedded database ("sqlite", any case, blanks ignored).
bool EsBaseLocal(const QString& servidor);

// Whether `usuario` may sign in to the embedded database `base` (named as in the
// connection: ".sqlite" appended when it has no extension, relative to the current
// folder). True when ta_usuarios lists nobody or lists the user (trimmed, without
// regard to case), and when the file or the table cannot be read: the connection then
// reports what is wrong with the file.
bool UsuarioAdmitidoEnBaseLocal(const QString& base, const QString& usuario);
