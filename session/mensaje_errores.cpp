// The message of a failed batch, built from the connection's errors.
#include "session/mensaje_errores.h"

QString MensajeDeErrores(const ado::Errors& errores) {
    if (errores.Count() == 0) return QString();
    const int ultima = errores.Count() == 1 ? 0 : errores.Count() - 2;
    QString lineas;
    for (int i = 0; i <= ultima; ++i)
        lineas += QString::number(errores.Item(i).NativeError) + QStringLiteral(" : ") + errores.Item(i).Description +
                  QStringLiteral("\r\n");
    return lineas;
}
