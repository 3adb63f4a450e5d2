// The object-name functions of DB_Dll: owner, brackets, "->" connect suffix and the
// folder of a file path. Pure text functions; a malformed name raises error 5.
#include "base/error.h"
#include "base/texto.h"
#include "data/db_dll.h"

using base::InStr;
using base::Left;
using base::Mid;

QString DB_Dll::stSTF(QString& rsName, bool rnPart) {
    const int punto = InStr(rsName, QStringLiteral("."));
    if (punto == 0 || InStr(punto + 1, rsName, QStringLiteral(".")) == 0) {
        if (rnPart) return punto == 0 ? rsName : Mid(rsName, punto + 1);
        if (punto == 0) base::Lanzar(base::err::LlamadaNoValida);
        return Left(rsName, punto - 1);
    }
    rsName = StripOwner(rsName);
    return rsName;
}

QString DB_Dll::AddBrackets(const QString& rObjName) const {
    if (InStr(rObjName, QStringLiteral(" ")) > 0 && !rObjName.startsWith(QLatin1Char('[')))
        return QStringLiteral("[") + rObjName + QStringLiteral("]");
    return rObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) const {
    const int flecha = InStr(rsTblName, QStringLiteral("->"));
    if (flecha == 0) return rsTblName;
    if (flecha < 2) base::Lanzar(base::err::LlamadaNoValida);
    return Left(rsTblName, flecha - 2);
}

QString DB_Dll::StripBrackets(const QString& rsObjName) const {
    if (rsObjName.startsWith(QLatin1Char('['))) return Mid(rsObjName, 2, base::Len(rsObjName) - 2);
    return rsObjName;
}

QString DB_Dll::StripOwner(QString& rsTblName) const {
    const int punto = InStr(rsTblName, QStringLiteral("."));
    if (punto > 0) rsTblName = Mid(rsTblName, punto + 1);
    return rsTblName;
}

// The folder part of a file path; both "\" and "/" separate folders here.
QString DB_Dll::StripFileName(const QString& rsFileName) const {
    const int barra =
        std::max(base::InStrRev(rsFileName, QStringLiteral("\\")), base::InStrRev(rsFileName, QStringLiteral("/")));
    if (barra == 0) return QString();
    return Left(rsFileName, barra - 1);
}
