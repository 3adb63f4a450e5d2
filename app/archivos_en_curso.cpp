#include "app/archivos_en_curso.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>
#include "base/archivo_completo.h"
#include "base/error.h"

namespace {

// The temporary files in progress, for a termination request (SIGTERM, SIGINT, SIGHUP):
// the handler removes them and lets the signal end the process as it would have, so an
// interrupted run leaves no temporary file either. A kill that cannot be caught leaves
// it to the next run (base::ArchivoCompleto::LimpiarRestos). The handler may not
// allocate: the paths live in fixed storage.
constexpr int kMaxTemporales = 8;
char temporales[kMaxTemporales][PATH_MAX];
volatile sig_atomic_t ocupado[kMaxTemporales];

extern "C" void alTerminar(int senial) {
    for (int i = 0; i < kMaxTemporales; ++i)
        if (ocupado[i]) ::unlink(temporales[i]);
    ::signal(senial, SIG_DFL);
    ::raise(senial);
}

// Only where the signal would end the process as it stands (not under nohup, nor where
// someone else handles it).
void instalarManejador() {
    static const bool instalado = [] {
        for (int senial : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction actual {};
            if (::sigaction(senial, nullptr, &actual) != 0 || actual.sa_handler != SIG_DFL) continue;
            struct sigaction nueva {};
            nueva.sa_handler = alTerminar;
            sigemptyset(&nueva.sa_mask);
            ::sigaction(senial, &nueva, nullptr);
        }
        return true;
    }();
    (void)instalado;
}

int registrar(const QString& ruta) {
    instalarManejador();
    const QByteArray nativa = QFile::encodeName(ruta);
    if (nativa.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kMaxTemporales; ++i) {
        if (ocupado[i]) continue;
        std::memcpy(temporales[i], nativa.constData(), static_cast<size_t>(nativa.size()) + 1);
        ocupado[i] = 1;
        return i;
    }
    return -1;
}

void olvidar(int lugar) {
    if (lugar >= 0) ocupado[lugar] = 0;
}

}  // namespace

struct ArchivosEnCurso::Pendiente {
    std::unique_ptr<base::ArchivoCompleto> archivo;
    int lugar = -1;   // its place among the temporaries the signal handler removes
    ~Pendiente() {
        archivo.reset();
        olvidar(lugar);
    }
};

ArchivosEnCurso::ArchivosEnCurso() = default;
ArchivosEnCurso::~ArchivosEnCurso() = default;

void ArchivosEnCurso::Linea(const QString& ruta, const QString& linea, bool empezar) {
    auto it = archivos_.find(ruta);
    if (empezar && it != archivos_.end()) {
        archivos_.erase(it);
        it = archivos_.end();
    }
    if (it == archivos_.end()) {
        // A file its owner made read-only is not replaced, though the folder would let
        // the new one be renamed over it.
        const QFileInfo actual(ruta);
        if (actual.isFile() && !actual.isWritable()) base::Lanzar(base::err::ErrorRutaArchivo, ruta);
        auto nuevo = std::make_unique<Pendiente>();
        nuevo->archivo = std::make_unique<base::ArchivoCompleto>(ruta);
        nuevo->lugar = registrar(nuevo->archivo->rutaTemporal());
        if (!empezar) {
            // Appending to a file not in progress: its present content comes first.
            QFile viejo(ruta);
            if (viejo.exists()) {
                if (!viejo.open(QIODevice::ReadOnly)) base::Lanzar(base::err::ErrorRutaArchivo, ruta);
                nuevo->archivo->Escribir(viejo.readAll());
            }
        }
        it = archivos_.emplace(ruta, std::move(nuevo)).first;
    }
    it->second->archivo->EscribirLinea(linea);
}

void ArchivosEnCurso::Confirmar(const QString& ruta) {
    auto it = archivos_.find(ruta);
    if (it == archivos_.end()) return;
    // Whatever happens, the file is no longer in progress.
    std::unique_ptr<Pendiente> pendiente = std::move(it->second);
    archivos_.erase(it);
    pendiente->archivo->Confirmar();
}

void ArchivosEnCurso::Descartar(const QString& ruta) { archivos_.erase(ruta); }

bool ArchivosEnCurso::EnCurso(const QString& ruta) const { return archivos_.count(ruta) > 0; }
