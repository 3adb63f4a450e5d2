// A file produced whole or not at all. The content goes into a temporary file in the
// destination folder (".<name>.<pid>.parcial"); Confirmar flushes it to disk and renames
// it over the final name, so a reader sees either the old file or the complete new one.
// Destroyed without Confirmar (a failure, an exception, an abandoned run) the temporary
// file is removed and the old file is untouched. A run killed before its end leaves its
// temporary file; the next ArchivoCompleto for the same name removes those whose process
// is gone. Two runs writing the same name at once each rename a complete file; the last
// one wins. Failures raise Error 76 (folder missing) or 75 (cannot write).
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

    void EscribirLinea(const QString& linea);   // Windows-1252 + CR LF
    void Escribir(const QByteArray& bytes);     // bytes as given
    void Confirmar();                           // flush, sync, rename over the final name
    void Descartar();                           // removes the temporary file now

    const QString& rutaFinal() const { return final_; }
    QString rutaTemporal() const;
    bool confirmado() const { return confirmado_; }

    // Removes the temporary files of dead runs for this final name.
    static void LimpiarRestos(const QString& rutaFinal);

private:
    struct Archivo;
    QString final_;
    std::unique_ptr<Archivo> archivo_;
    bool confirmado_ = false;
};

// The whole content at once, through an ArchivoCompleto.
void ReemplazarArchivo(const QString& rutaFinal, const QByteArray& contenido);

}  // namespace base
