// Whole-or-nothing files: a temporary file beside the final one, fsync, rename(2).
#include "base/archivo_completo.h"
#include "base/archivos.h"
#include "base/error.h"
#include "base/reemplazo_de_archivos.h"
#include "base/temporales_en_curso.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

const QString kSufijo = QStringLiteral(".parcial");

QString prefijoTemporal(const QString& nombreFinal) { return QStringLiteral(".") + nombreFinal + QStringLiteral("."); }

bool procesoVivo(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

[[noreturn]] void falla(const QString& ruta) {
    if (!QFileInfo(ruta).absoluteDir().exists()) Lanzar(err::RutaNoEncontrada, ruta);
    Lanzar(err::ErrorRutaArchivo, ruta);
}

// Removes the working files ".<final>.<pid>[.…].parcial" of dead runs, for the final
// names of `carpeta` that match `filtro`.
void limpiar(const QDir& carpeta, const QString& filtro) {
    const QStringList restos = carpeta.entryList({QStringLiteral(".") + filtro + QStringLiteral(".*") + kSufijo},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nombre : restos) {
        // The pid is the first part after the final name; the final name may hold dots.
        const QStringList partes = nombre.chopped(kSufijo.size()).split(QLatin1Char('.'));
        for (qsizetype i = partes.size() - 1; i >= 2; --i) {
            bool ok = false;
            const qint64 pid = partes.at(i).toLongLong(&ok);
            if (!ok) continue;
            if (pid != static_cast<qint64>(::getpid()) && !procesoVivo(pid)) QFile::remove(carpeta.filePath(nombre));
            break;
        }
    }
}

}  // namespace

struct ArchivoCompleto::Archivo {
    QFile f;
    int lugar = -1;  // its place among the files a termination signal removes
    bool preparado = false;
};

ArchivoCompleto::ArchivoCompleto(const QString& rutaFinal) : final_(rutaFinal), archivo_(std::make_unique<Archivo>()) {
    const QFileInfo info(final_);
    if (final_.isEmpty() || info.isDir()) Lanzar(err::ErrorRutaArchivo, final_);
    if (!info.absoluteDir().exists()) falla(final_);
    LimpiarRestos(final_);
    temporal_ = info.absoluteDir().filePath(prefijoTemporal(info.fileName()) +
                                            QString::number(static_cast<qint64>(::getpid())) + kSufijo);
    archivo_->lugar = RegistrarTemporal(rutaTemporal());
    archivo_->f.setFileName(rutaTemporal());
    if (!archivo_->f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        OlvidarTemporal(archivo_->lugar);
        falla(final_);
    }
}

ArchivoCompleto::~ArchivoCompleto() {
    if (!confirmado_) Descartar();
    OlvidarTemporal(archivo_->lugar);
}

QString ArchivoCompleto::rutaTemporal() const { return temporal_; }

void ArchivoCompleto::EscribirLinea(const QString& linea) { Escribir(ACp1252(linea) + "\r\n"); }

void ArchivoCompleto::Escribir(const QByteArray& bytes) {
    if (!archivo_->f.isOpen() || archivo_->f.write(bytes) != bytes.size()) falla(final_);
}

void ArchivoCompleto::CopiarDe(const QString& origen) {
    QFile& f = archivo_->f;
    if (!f.isOpen() || !f.flush()) falla(final_);
    QFile fuente(origen);
    if (!fuente.open(QIODevice::ReadOnly)) Lanzar(err::ArchivoNoEncontrado, origen);
    // A regular file's size is copied by the kernel from offset to offset; what it does
    // not copy (all of a file that tells no size, the rest after a refusal or a failure)
    // goes through a buffer, which tells a failed read from a failed write.
    struct stat st {};
    const bool regular = ::fstat(fuente.handle(), &st) == 0 && S_ISREG(st.st_mode);
    qint64 copiados = 0;
    while (regular && copiados < st.st_size) {
        const ssize_t n = ::copy_file_range(fuente.handle(), nullptr, f.handle(), nullptr,
                                            static_cast<size_t>(st.st_size - copiados), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        copiados += n;
    }
    // Both offsets moved under the QFiles: they take them up again.
    if (copiados > 0 && (!fuente.seek(copiados) || !f.seek(::lseek(f.handle(), 0, SEEK_CUR)))) falla(final_);
    // Read to the end of what it gives, not of the size it tells.
    for (;;) {
        const QByteArray trozo = fuente.read(1 << 16);
        if (fuente.error() != QFileDevice::NoError) Lanzar(err::ErrorRutaArchivo, origen);
        if (trozo.isEmpty()) return;
        Escribir(trozo);
    }
}

void ArchivoCompleto::Preparar() {
    if (archivo_->preparado) return;
    QFile& f = archivo_->f;
    if (!f.isOpen()) falla(final_);
    bool ok = f.flush();
    ok = ok && ::fsync(f.handle()) == 0;
    // The new file takes the place of the old one with its permissions; the group only
    // where the program may give it.
    struct stat viejo {};
    if (ok && ::stat(QFile::encodeName(final_).constData(), &viejo) == 0 && S_ISREG(viejo.st_mode)) {
        ok = ::fchmod(f.handle(), viejo.st_mode & 07777) == 0;
        if (ok && ::fchown(f.handle(), static_cast<uid_t>(-1), viejo.st_gid) != 0) {
            // another group than ours: the file keeps the default group
        }
    }
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        Descartar();
        falla(final_);
    }
    archivo_->preparado = true;
}

void ArchivoCompleto::Confirmar() { ConfirmarJuntos({this}); }

void ArchivoCompleto::marcarConfirmado() {
    confirmado_ = true;
    OlvidarTemporal(archivo_->lugar);
    archivo_->lugar = -1;
}

void ArchivoCompleto::Descartar() {
    if (archivo_->f.isOpen()) archivo_->f.close();
    QFile::remove(rutaTemporal());
}

void ArchivoCompleto::LimpiarRestos(const QString& rutaFinal) {
    const QFileInfo info(rutaFinal);
    RecuperarReemplazos(info.absolutePath());
    limpiar(info.absoluteDir(), info.fileName()
                                    .replace(QLatin1Char('['), QStringLiteral("[[]"))
                                    .replace(QLatin1Char('*'), QStringLiteral("[*]"))
                                    .replace(QLatin1Char('?'), QStringLiteral("[?]")));
}

void ArchivoCompleto::LimpiarRestos(const QString& carpeta, const QString& filtro) {
    RecuperarReemplazos(carpeta);
    limpiar(QDir(carpeta), filtro);
}

void ReemplazarArchivo(const QString& rutaFinal, const QByteArray& contenido) {
    ArchivoCompleto a(rutaFinal);
    a.Escribir(contenido);
    a.Confirmar();
}

}  // namespace base
