/*
 * Reads a file in 64 KiB chunks and splits it at each LF. LectorDeLineas keeps the current chunk,
 * a position in it, a line counter and an end-of-file flag across calls to Siguiente.
 * RecorrerLineas streams the lines to a callback, and LeerLineasDelArchivo collects them in a
 * vector. PrimerControl finds the first control byte of a field.
 */
#include "app/verificacion/lineas_leidas.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include "app/verificacion/ocho_bytes.h"
#include "base/error.h"

namespace verificacion {

LectorDeLineas::LectorDeLineas(const QString& ruta) : ruta_(ruta), archivo_(ruta) {
    const QFileInfo info(ruta);
    // A missing file is reported as ArchivoNoEncontrado when its folder exists, and as
    // RutaNoEncontrada otherwise. A directory, or a file that fails to open, is ErrorRutaArchivo.
    if (!info.exists())
        base::Lanzar(info.absoluteDir().exists() ? base::err::ArchivoNoEncontrado : base::err::RutaNoEncontrada, ruta);
    if (info.isDir() || !archivo_.open(QIODevice::ReadOnly)) base::Lanzar(base::err::ErrorRutaArchivo, ruta);
}

namespace {
// Appends `n` bytes at `p`, growing the line in place.
void agregar(QByteArray& b, const char* p, qsizetype n) {
    if (n <= 0) return;
    const qsizetype antes = b.size();
    b.resize(antes + n);
    std::memcpy(b.data() + antes, p, static_cast<size_t>(n));
}
}  // namespace

bool LectorDeLineas::Siguiente(LineaLeida& l) {
    constexpr qint64 kTrozo = 1 << 16;
    l.bytes.resize(0);
    for (;;) {
        const char* desde = trozo_.constData() + pos_;
        // Searches only the unread rest of the current chunk.
        const auto* fin = static_cast<const char*>(std::memchr(desde, '\n', static_cast<size_t>(trozo_.size() - pos_)));
        if (fin) {
            // The LF is kept for now so the line's end can be examined below.
            agregar(l.bytes, desde, fin - desde + 1);
            pos_ += fin - desde + 1;
            break;
        }
        // With no LF left, the rest is taken and another chunk is read, so a line may span chunks.
        agregar(l.bytes, desde, trozo_.size() - pos_);
        trozo_.resize(0);
        pos_ = 0;
        // At end of file the loop stops, and a last line without an LF is still returned.
        if (alFinal_) break;
        trozo_.resize(kTrozo);
        const qint64 leidos = archivo_.read(trozo_.data(), kTrozo);
        if (leidos < 0) base::Lanzar(base::err::ErrorRutaArchivo, ruta_);
        trozo_.resize(leidos);
        // Zero bytes read sets alFinal_; the next pass appends nothing and exits.
        if (leidos == 0) alFinal_ = true;
    }
    // Only the end of the file gives no bytes here, since even an empty line still holds its LF.
    if (l.bytes.isEmpty()) return false;
    l.numero = ++numero_;
    qsizetype largo = l.bytes.size();
    l.conFinDeLinea = false;
    if (l.bytes.at(largo - 1) == '\n') {
        --largo;
        // "AB\r\n" gives "AB" with conFinDeLinea true, and "AB\n" gives false. A last line without
        // an LF keeps any trailing CR.
        l.conFinDeLinea = largo > 0 && l.bytes.at(largo - 1) == '\r';
        if (l.conFinDeLinea) --largo;
        l.bytes.truncate(largo);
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
    // Each line is copied, because the reader reuses its LineaLeida.
    RecorrerLineas(ruta, [&lineas](const LineaLeida& l) { lineas.push_back(l); });
    return lineas;
}

int PrimerControl(QByteArrayView bytes) {
    using namespace ocho_bytes;
    // Most fields have none: eight bytes at a time, then the rest one by one.
    const qsizetype limpios =
        HastaLaPrimeraSucia(bytes, [](quint64 x) { return !AlgunoMenor(x, 0x20) && !AlgunoIgual(x, 0x7F); });
    // Bytes before limpios are already known to be free of control characters.
    for (qsizetype i = limpios; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b < 0x20 || b == 0x7F) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace verificacion
