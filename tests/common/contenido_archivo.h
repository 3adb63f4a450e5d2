// The bytes of a file as a test reads them back; "<no existe>" when it cannot be read.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace prueba {
inline QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}
}  // namespace prueba
