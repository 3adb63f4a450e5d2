// "The application folder" on Linux. The program writes its own files (the lookup
// definitions, the column widths, the data-access error log) into its own folder when
// that folder is writable, as the suite does; an installed program's folder is not, so
// they then go to the user's data folder $XDG_DATA_HOME/zorvsuite (~/.local/share/zorvsuite),
// created when needed. Files the installation ships (completoqve.sql) are read from the
// program's folder, then from the installed data folder. The user's other places are in
// lugares.h.
#pragma once
#include <QString>

namespace base {

// The folder for the program's own files, ending with "/": the program's folder when a
// file can be created in it, otherwise the user's data folder (created; when even that
// fails, its path is still given and the write reports the failure).
QString CarpetaAplicacion();

// The installed data folder, ending with "/": <program's folder>/../share/rmautoimpr when
// it exists (/usr/bin -> /usr/share/rmautoimpr), else <prefix>/share/rmautoimpr.
QString CarpetaDatosInstalados();

// A file the installation ships: the program's folder when it is there, else the
// installed data folder when it is there, else the path in the program's folder (so
// that a message names where it was looked for first).
QString ArchivoInstalado(const QString& nombre);

}  // namespace base
