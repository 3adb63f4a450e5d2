// A file produced whole or not at all. The content goes into a temporary file in the
// destination folder (".<name>.<pid>.parcial"); Confirmar flushes it to disk and renames
// it over the final name, so a reader sees either the old file or the complete new one.
// The new file keeps the mode (and, where the program may, the group) of the file it
// replaces; a file that did not exist gets the default. Destroyed without Confirmar (a
// failure, an exception, an abandoned run) the temporary file is removed and the old
// file is untouched; a termination signal removes it too (base/temporales_en_curso.h).
// A run killed outright leaves its temporary file; the next ArchivoCompleto in that
// folder removes those whose process is gone, after finishing or undoing any set of
// files whose replacement a kill interrupted (base/reemplazo_de_archivos.h). Files that
// belong together are confirmed together with ConfirmarJuntos. Failures raise Error 76
// (folder missing) or 75 (cannot write), naming the final file.
#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace base {

class ArchivoCompleto {
  public:
    explicit ArchivoCompleto(const QString& rutaFinal);
    ~ArchivoCompleto();
    ArchivoCompleto(const ArchivoCompleto&) = delete;
    ArchivoCompleto& operator=(const ArchivoCompleto&) = delete;

    void EscribirLinea(const QString& linea);  // Windows-1252 + CR LF
    void Escribir(const QByteArray& bytes);    // bytes as given
    // The whole content of the file `origen`, after what was written: copied by the
    // system where it can (no pass through the program's memory). Error 53 naming
    // `origen` when it cannot be opened, 75 naming it when it cannot be read.
    void CopiarDe(const QString& origen);
    void Confirmar();  // Preparar, then rename over the final name
    void Descartar();  // removes the temporary file now

    // The temporary file complete on disk, closed, with the old file's mode: ready to
    // be renamed. Called by Confirmar and by the replacement of a set.
    void Preparar();

    const QString& rutaFinal() const { return final_; }
    QString rutaTemporal() const;  // ".<name>.<pid>.parcial" beside it
    bool confirmado() const { return confirmado_; }
    void marcarConfirmado();  // its temporary file is now the final one

    // Removes the temporary files of dead runs for this final name.
    static void LimpiarRestos(const QString& rutaFinal);
    // The same for every final name in `carpeta` that matches `filtro` ("*.TMP"): for
    // working files whose names change from run to run.
    static void LimpiarRestos(const QString& carpeta, const QString& filtro);

  private:
    struct Archivo;
    QString final_, temporal_;
    std::unique_ptr<Archivo> archivo_;
    bool confirmado_ = false;
};

// The whole content at once, through an ArchivoCompleto.
void ReemplazarArchivo(const QString& rutaFinal, const QByteArray& contenido);

}  // namespace base
