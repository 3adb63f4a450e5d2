// The suite's parameter string ("@server=...;@dbname=...;"), as every program of the
// suite reads it: a key is found by its first occurrence in any case, even inside a
// longer key, and its value runs to the next ";".
#include "session/inicio_sistema.h"

#include "base/texto.h"

using namespace base;

QString ValorParametro(const QString& parametros, const QString& clave, const QString& porDefecto) {
    const int pos = InStr(parametros, clave);
    if (pos == 0) return porDefecto;
    const int inicio = pos + Len(clave);
    const int fin = InStr(pos, parametros, QStringLiteral(";"));
    QString valor = fin == 0 ? Mid(parametros, inicio) : Mid(parametros, inicio, fin - inicio);
    return Trim(valor.remove(QLatin1Char('=')));
}
