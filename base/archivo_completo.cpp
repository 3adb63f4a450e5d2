// Whole-or-nothing files: a temporary file beside the final one, fsync, rename(2).
#include "base/archivo_completo.h"
#include "base/archivos.h"
#include "base/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace base {

namespace {

const QString kSufijo = QStringLiteral(".parcial");

QString prefijoTemporal(const QString& rutaFinal) {
    return QStringLiteral(".") + QFileInfo(rutaFinal).fileName() + QStringLiteral(".");
}

bool procesoVivo(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

[[noreturn]] void falla(const QString& ruta) {
    if (!QFileInfo(ruta).absoluteDir().exists()) Lanzar(err::RutaNoEncontrada);
    Lanzar(err::ErrorRutaArchivo);
}

}  // namespace

struct ArchivoCompleto::Archivo {
    QFile f;
};

ArchivoCompleto::ArchivoCompleto(const QString& rutaFinal) : final_(rutaFinal), archivo_(std::make_unique<Archivo>()) {
    const QFileInfo info(final_);
    if (final_.isEmpty() || info.isDir()) Lanzar(err::ErrorRutaArchivo);
    if (!info.absoluteDir().exists()) falla(final_);
    LimpiarRestos(final_);
    archivo_->f.setFileName(rutaTemporal());
    if (!archivo_->f.open(QIODevice::WriteOnly | QIODevice::Truncate)) falla(final_);
}

ArchivoCompleto::~ArchivoCompleto() {
    if (!confirmado_) Descartar();
}

QString ArchivoCompleto::rutaTemporal() const {
    const QFileInfo info(final_);
    return info.absoluteDir().filePath(prefijoTemporal(final_) + QString::number(static_cast<qint64>(::getpid())) + kSufijo);
}

void ArchivoCompleto::EscribirLinea(const QString& linea) { Escribir(ACp1252(linea) + "\r\n"); }

void ArchivoCompleto::Escribir(const QByteArray& bytes) {
    if (!archivo_->f.isOpen() || archivo_->f.write(bytes) != bytes.size()) falla(final_);
}

void ArchivoCompleto::Confirmar() {
    QFile& f = archivo_->f;
    if (!f.isOpen()) falla(final_);
    bool ok = f.flush();
    ok = ok && ::fsync(f.handle()) == 0;
    f.close();
    if (!ok || ::rename(QFile::encodeName(rutaTemporal()).constData(), QFile::encodeName(final_).constData()) != 0) {
        Descartar();
        falla(final_);
    }
    confirmado_ = true;
    // The rename itself reaches the disk with the folder's entry.
    const int carpeta = ::open(QFile::encodeName(QFileInfo(final_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
}

void ArchivoCompleto::Descartar() {
    if (archivo_->f.isOpen()) archivo_->f.close();
    QFile::remove(rutaTemporal());
}

void ArchivoCompleto::LimpiarRestos(const QString& rutaFinal) {
    const QFileInfo info(rutaFinal);
    const QString prefijo = prefijoTemporal(rutaFinal);
    const QDir carpeta = info.absoluteDir();
    const QStringList restos =
        carpeta.entryList({prefijo + QStringLiteral("*") + kSufijo}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nombre : restos) {
        bool ok = false;
        const qint64 pid = nombre.mid(prefijo.size(), nombre.size() - prefijo.size() - kSufijo.size()).toLongLong(&ok);
        if (ok && pid != static_cast<qint64>(::getpid()) && !procesoVivo(pid)) QFile::remove(carpeta.filePath(nombre));
    }
}

void ReemplazarArchivo(const QString& rutaFinal, const QByteArray& contenido) {
    ArchivoCompleto a(rutaFinal);
    a.Escribir(contenido);
    a.Confirmar();
}

}  // namespace base
