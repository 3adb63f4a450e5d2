// The set replacement and its recovery. Names in the marker are percent-encoded, one
// member a line; the line "fin" closes a complete marker and "hecho" follows it once
// every rename is done.
#include "base/reemplazo_de_archivos.h"
#include "base/archivo_completo.h"
#include "base/error.h"
#include "base/temporales_en_curso.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

const QString kMarcador = QStringLiteral(".reemplazo");
const QByteArray kFin = "fin";
const QByteArray kHecho = "hecho";

QByteArray nativo(const QString& carpeta, const QString& nombre) {
    return QFile::encodeName(QDir(carpeta).filePath(nombre));
}

bool existe(const QByteArray& ruta) {
    struct stat st {};
    return ::lstat(ruta.constData(), &st) == 0;
}

void sincronizarCarpeta(const QString& carpeta) {
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// One replacement at a time in a folder: two runs writing the same set never mix
// their members. Where the file system has no locks the run goes on without.
class Cerrojo {
  public:
    explicit Cerrojo(const QString& carpeta)
        : fd_(::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~Cerrojo() {
        if (fd_ >= 0) ::close(fd_);
    }
    Cerrojo(const Cerrojo&) = delete;
    Cerrojo& operator=(const Cerrojo&) = delete;

  private:
    int fd_;
};

bool escribirTodo(int fd, const QByteArray& datos) {
    qsizetype hecho = 0;
    while (hecho < datos.size()) {
        const ssize_t n = ::write(fd, datos.constData() + hecho, static_cast<size_t>(datos.size() - hecho));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        hecho += n;
    }
    return true;
}

// Writes (or appends) and syncs; false on any failure.
bool grabar(const QByteArray& ruta, const QByteArray& datos, int modo) {
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CLOEXEC | modo, 0600);
    if (fd < 0) return false;
    bool ok = escribirTodo(fd, datos);
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// A complete copy of `origen` at `destino`, through a temporary name.
bool copiar(const QByteArray& origen, const QByteArray& destino) {
    const QByteArray parcial = destino + ".parcial";
    const int in = ::open(origen.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(parcial.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!escribirTodo(out, QByteArray::fromRawData(buf, n))) {
            ok = false;
            break;
        }
    }
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    ok = ok && ::rename(parcial.constData(), destino.constData()) == 0;
    if (!ok) ::unlink(parcial.constData());
    return ok;
}

using Miembro = ReemplazoDeArchivos::Miembro;

// Puts the old file back (or removes a new file that had none) and drops the temporary.
void deshacer(const QString& carpeta, const Miembro& m) {
    const QByteArray final = nativo(carpeta, m.final), temporal = nativo(carpeta, m.temporal),
                     anterior = nativo(carpeta, m.anterior);
    if (m.habia) {
        // Renaming a link over the same file does nothing: the link is removed after.
        if (existe(anterior)) ::rename(anterior.constData(), final.constData());
        ::unlink(anterior.constData());
    } else if (!existe(temporal)) {
        ::unlink(final.constData());
    }
    ::unlink(temporal.constData());
}

QByteArray textoDelMarcador(const std::vector<Miembro>& miembros) {
    QByteArray t = "reemplazo\n";
    for (const Miembro& m : miembros)
        t += QUrl::toPercentEncoding(m.final) + '\t' + QUrl::toPercentEncoding(m.temporal) + '\t' +
             QUrl::toPercentEncoding(m.anterior) + '\t' + (m.habia ? '1' : '0') + '\n';
    return t + kFin + '\n';
}

bool procesoVivo(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// What a dead run's marker says: its members, whether it is complete and whether every
// rename was done.
void recuperar(const QString& carpeta, const QString& nombre) {
    QFile f(QDir(carpeta).filePath(nombre));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    f.close();
    std::vector<Miembro> miembros;
    bool completo = false, hecho = false;
    for (const QByteArray& l : lineas) {
        if (l == kFin)
            completo = true;
        else if (l == kHecho)
            hecho = completo;
        else if (!completo) {
            const QList<QByteArray> c = l.split('\t');
            if (c.size() != 4) continue;
            miembros.push_back({QUrl::fromPercentEncoding(c[0]), QUrl::fromPercentEncoding(c[1]),
                                QUrl::fromPercentEncoding(c[2]), c[3] == "1"});
        }
    }
    // An incomplete marker was cut before any old file was touched.
    if (completo) {
        for (const Miembro& m : miembros) {
            if (hecho)
                ::unlink(nativo(carpeta, m.anterior).constData());
            else
                deshacer(carpeta, m);
        }
        sincronizarCarpeta(carpeta);
    }
    ::unlink(nativo(carpeta, nombre).constData());
}

}  // namespace

ReemplazoDeArchivos::ReemplazoDeArchivos(const std::vector<ArchivoCompleto*>& archivos) : archivos_(archivos) {
    if (archivos_.empty()) Lanzar(err::LlamadaNoValida);
    carpeta_ = QFileInfo(archivos_.front()->rutaFinal()).absolutePath();
    const QString pid = QString::number(static_cast<qint64>(::getpid()));
    for (ArchivoCompleto* a : archivos_) {
        const QFileInfo info(a->rutaFinal());
        if (info.absolutePath() != carpeta_) Lanzar(err::LlamadaNoValida, a->rutaFinal());
        a->Preparar();
        Miembro m;
        m.final = info.fileName();
        m.temporal = QFileInfo(a->rutaTemporal()).fileName();
        m.anterior = QStringLiteral(".") + m.final + QStringLiteral(".") + pid + QStringLiteral(".anterior");
        struct stat st {};
        m.habia = ::lstat(QFile::encodeName(a->rutaFinal()).constData(), &st) == 0;
        if (m.habia && S_ISDIR(st.st_mode)) Lanzar(err::ErrorRutaArchivo, a->rutaFinal());
        miembros_.push_back(m);
    }
    marcador_ = QStringLiteral(".") + miembros_.front().final + QStringLiteral(".") + pid + kMarcador;
}

int ReemplazoDeArchivos::CantidadDePasos() const {
    const int n = static_cast<int>(miembros_.size());
    return n == 1 ? 1 : 2 * n + 3;
}

void ReemplazoDeArchivos::Paso(int k) {
    const int n = static_cast<int>(miembros_.size());
    auto fallaEn = [&](const Miembro& m) { Lanzar(err::ErrorRutaArchivo, QDir(carpeta_).filePath(m.final)); };
    auto renombrar = [&](const Miembro& m) {
        if (::rename(nativo(carpeta_, m.temporal).constData(), nativo(carpeta_, m.final).constData()) != 0) fallaEn(m);
    };
    if (n == 1) {
        renombrar(miembros_.front());
        sincronizarCarpeta(carpeta_);
        return;
    }
    if (k == 0) {
        if (!grabar(nativo(carpeta_, marcador_), textoDelMarcador(miembros_), O_CREAT | O_TRUNC))
            fallaEn(miembros_.front());
        sincronizarCarpeta(carpeta_);
    } else if (k <= n) {
        const Miembro& m = miembros_[k - 1];
        if (m.habia) {
            const QByteArray final = nativo(carpeta_, m.final), anterior = nativo(carpeta_, m.anterior);
            if (::link(final.constData(), anterior.constData()) != 0 && !copiar(final, anterior)) fallaEn(m);
        }
        if (k == n) sincronizarCarpeta(carpeta_);
    } else if (k <= 2 * n) {
        renombrar(miembros_[k - n - 1]);
        if (k == 2 * n) sincronizarCarpeta(carpeta_);
    } else if (k == 2 * n + 1) {
        if (!grabar(nativo(carpeta_, marcador_), kHecho + '\n', O_APPEND)) fallaEn(miembros_.front());
    } else {
        // The set is in place; what remains is tidying up.
        for (const Miembro& m : miembros_) ::unlink(nativo(carpeta_, m.anterior).constData());
        ::unlink(nativo(carpeta_, marcador_).constData());
        sincronizarCarpeta(carpeta_);
    }
}

void ReemplazoDeArchivos::Deshacer() {
    for (const Miembro& m : miembros_) deshacer(carpeta_, m);
    ::unlink(nativo(carpeta_, marcador_).constData());
    sincronizarCarpeta(carpeta_);
}

void ReemplazoDeArchivos::Ejecutar() {
    const Cerrojo cerrojo(carpeta_);
    const SenialesRetenidas retenidas;
    const int pasos = CantidadDePasos();
    for (int k = 0; k < pasos; ++k) {
        try {
            Paso(k);
        } catch (...) {
            Deshacer();
            throw;
        }
    }
    for (ArchivoCompleto* a : archivos_) a->marcarConfirmado();
}

void ConfirmarJuntos(const std::vector<ArchivoCompleto*>& archivos) {
    try {
        ReemplazoDeArchivos(archivos).Ejecutar();
    } catch (...) {
        for (ArchivoCompleto* a : archivos) a->Descartar();
        throw;
    }
}

void RecuperarReemplazos(const QString& carpeta) {
    const QDir dir(carpeta);
    const QStringList marcadores =
        dir.entryList({QStringLiteral(".*") + kMarcador}, QDir::Files | QDir::Hidden | QDir::System);
    if (marcadores.isEmpty()) return;
    const Cerrojo cerrojo(carpeta);
    const SenialesRetenidas retenidas;
    for (const QString& nombre : marcadores) {
        const QString sinSufijo = nombre.chopped(kMarcador.size());
        bool ok = false;
        const qint64 pid = sinSufijo.mid(sinSufijo.lastIndexOf(QLatin1Char('.')) + 1).toLongLong(&ok);
        if (!ok || pid == static_cast<qint64>(::getpid()) || procesoVivo(pid)) continue;
        recuperar(carpeta, nombre);
    }
}

}  // namespace base
