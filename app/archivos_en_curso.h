// The files an export is producing, line by line, each replaced whole or not at all.
// Lines go into a temporary file beside the final one (base::ArchivoCompleto); the
// export puts the complete file in place with Confirmar, or drops it with Descartar.
// A file that is neither confirmed nor discarded is dropped with this object, so a run
// that ends by any way but its end leaves the previous file as it was; a termination
// request (SIGTERM, SIGINT, SIGHUP) removes the temporary files before the process ends
// (base/temporales_en_curso.h).
#pragma once
#include <QString>
#include <map>
#include <memory>

namespace base {
class ArchivoCompleto;
}

class ArchivosEnCurso {
  public:
    ArchivosEnCurso();
    ~ArchivosEnCurso();
    ArchivosEnCurso(const ArchivosEnCurso&) = delete;
    ArchivosEnCurso& operator=(const ArchivosEnCurso&) = delete;

    // One line of `ruta`'s new content (Windows-1252, CR LF). `empezar` starts the content
    // afresh; otherwise the line follows the lines given so far, or, when the file is not
    // in progress, the file's present content. Failures raise base::Error (75, 76).
    void Linea(const QString& ruta, const QString& linea, bool empezar);
    // Puts the complete file in place of the old one; raises base::Error when it cannot.
    void Confirmar(const QString& ruta);
    // Drops the new content; the old file stays as it was.
    void Descartar(const QString& ruta);
    bool EnCurso(const QString& ruta) const;

  private:
    struct Pendiente;
    std::map<QString, std::unique_ptr<Pendiente>> archivos_;
};
