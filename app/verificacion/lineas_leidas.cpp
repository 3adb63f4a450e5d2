#include "app/verificacion/lineas_leidas.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "base/error.h"

namespace verificacion {

void RecorrerLineas(const QString& ruta, const std::function<void(const LineaLeida&)>& cadaLinea) {
    const QFileInfo info(ruta);
    if (!info.exists())
        base::Lanzar(info.absoluteDir().exists() ? base::err::ArchivoNoEncontrado : base::err::RutaNoEncontrada, ruta);
    QFile f(ruta);
    if (info.isDir() || !f.open(QIODevice::ReadOnly)) base::Lanzar(base::err::ErrorRutaArchivo, ruta);
    LineaLeida l;
    while (!f.atEnd()) {
        l.bytes = f.readLine();  // up to its line feed, whatever its length
        if (l.bytes.isEmpty()) {
            if (f.error() != QFileDevice::NoError) base::Lanzar(base::err::ErrorRutaArchivo, ruta);
            break;
        }
        ++l.numero;
        l.conFinDeLinea = false;
        if (l.bytes.endsWith('\n')) {
            l.bytes.chop(1);
            l.conFinDeLinea = l.bytes.endsWith('\r');
            if (l.conFinDeLinea) l.bytes.chop(1);
        }
        cadaLinea(l);
    }
}

std::vector<LineaLeida> LeerLineasDelArchivo(const QString& ruta) {
    std::vector<LineaLeida> lineas;
    RecorrerLineas(ruta, [&lineas](const LineaLeida& l) { lineas.push_back(l); });
    return lineas;
}

int PrimerControl(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b < 0x20 || b == 0x7F) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace verificacion
