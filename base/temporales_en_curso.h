// The temporary files a run is writing, known to the termination signals. SIGTERM,
// SIGINT and SIGHUP remove them and then end the process as they would have, so an
// interrupted run leaves no partial file; what a kill that cannot be caught leaves is
// removed by the next run (ArchivoCompleto::LimpiarRestos). A file-size limit does not
// kill the process: SIGXFSZ is ignored, so the write that passes the limit fails with
// EFBIG and is reported like any other failed write.
#pragma once
#include <QString>
#include <csignal>

namespace base {

// Installs the handlers (once; a signal someone else handles, or one ignored as under
// nohup, is left as it is).
void PrepararSenialesDeArchivos();

// Registers `ruta` for removal on a termination signal; returns its place, or -1 when
// the table is full or the path too long (the next run then removes it).
int RegistrarTemporal(const QString& ruta);
void OlvidarTemporal(int lugar);

// Holds the termination signals back while it lives: a set of files being put in place
// is finished (or undone) before a signal may end the process.
class SenialesRetenidas {
  public:
    SenialesRetenidas();
    ~SenialesRetenidas();
    SenialesRetenidas(const SenialesRetenidas&) = delete;
    SenialesRetenidas& operator=(const SenialesRetenidas&) = delete;

  private:
    sigset_t anterior_;
};

}  // namespace base
