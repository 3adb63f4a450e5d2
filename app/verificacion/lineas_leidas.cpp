#include "app/verificacion/lineas_leidas.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "app/verificacion/ocho_bytes.h"
#include "base/error.h"

namespace verificacion {

LectorDeLineas::LectorDeLineas(const QString& ruta) : ruta_(ruta), archivo_(ruta) {
    const QFileInfo info(ruta);
    if (!info.exists())
        base::Lanzar(info.absoluteDir().exists() ? base::err::ArchivoNoEncontrado : base::err::RutaNoEncontrada, ruta);
    if (info.isDir() || !archivo_.open(QIODevice::ReadOnly)) base::Lanzar(base::err::ErrorRutaArchivo, ruta);
}

bool LectorDeLineas::Siguiente(LineaLeida& l) {
    constexpr qint64 kTrozo = 1 << 16;
    l.bytes.resize(0);
    for (;;) {
        const qsizetype fin = trozo_.indexOf('\n', pos_);
        if (fin >= 0) {
            l.bytes.append(trozo_.constData() + pos_, fin - pos_ + 1);
            pos_ = fin + 1;
            break;
        }
        l.bytes.append(trozo_.constData() + pos_, trozo_.size() - pos_);
        trozo_.resize(0);
        pos_ = 0;
        if (alFinal_) break;
        trozo_.resize(kTrozo);
        const qint64 leidos = archivo_.read(trozo_.data(), kTrozo);
        if (leidos < 0) base::Lanzar(base::err::ErrorRutaArchivo, ruta_);
        trozo_.resize(leidos);
        if (leidos == 0) alFinal_ = true;
    }
    if (l.bytes.isEmpty()) return false;
    l.numero = ++numero_;
    l.conFinDeLinea = false;
    if (l.bytes.endsWith('\n')) {
        l.bytes.chop(1);
        l.conFinDeLinea = l.bytes.endsWith('\r');
        if (l.conFinDeLinea) l.bytes.chop(1);
    }
    return true;
}

void RecorrerLineas(const QString& ruta, const std::function<void(const LineaLeida&)>& cadaLinea) {
    LectorDeLineas lector(ruta);
    LineaLeida l;
    while (lector.Siguiente(l)) cadaLinea(l);
}

std::vector<LineaLeida> LeerLineasDelArchivo(const QString& ruta) {
    std::vector<LineaLeida> lineas;
    RecorrerLineas(ruta, [&lineas](const LineaLeida& l) { lineas.push_back(l); });
    return lineas;
}

int PrimerControl(QByteArrayView bytes) {
    using namespace ocho_bytes;
    // Most fields have none: eight bytes at a time, then the rest one by one.
    const qsizetype limpios =
        HastaLaPrimeraSucia(bytes, [](quint64 x) { return !AlgunoMenor(x, 0x20) && !AlgunoIgual(x, 0x7F); });
    for (qsizetype i = limpios; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b < 0x20 || b == 0x7F) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace verificacion
