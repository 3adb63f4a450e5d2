// Files that belong together replaced as one set: after any failure or kill the folder
// holds all the old files or all the new ones, never a mix.
//
// Every member is complete on disk beside its final name first (ArchivoCompleto::
// Preparar). Then, in the members' folder and under a lock on it:
//   1. a marker ".<first name>.<pid>.reemplazo" lists the members: final name, temporary
//      file, the name the old file is kept under, and whether there was an old file;
//   2. each old file is kept aside under ".<name>.<pid>.anterior" (a hard link, or a
//      complete copy where the file system has no links);
//   3. each temporary file is renamed over its final name;
//   4. the marker records that every rename was done;
//   5. the kept old files and the marker are removed.
// A failure in steps 1 to 4 puts every old file back (and removes a new file that had
// no old one) and raises Error 75 naming the file that failed. The termination signals
// wait until the set is done or undone. A kill leaves the marker: the next ArchivoCompleto
// in that folder (any job) finds it (RecuperarReemplazos) and, when its process is gone,
// finishes the set when every rename was recorded and undoes it otherwise. A single file
// needs none of this: its one rename is already all or nothing.
#pragma once
#include <QString>
#include <vector>

namespace base {

class ArchivoCompleto;

// Puts the members in place together (all in one folder); each is then confirmed.
void ConfirmarJuntos(const std::vector<ArchivoCompleto*>& archivos);

// Finishes or undoes the replacements of dead runs left in `carpeta`.
void RecuperarReemplazos(const QString& carpeta);

// The replacement of one set, step by step: Ejecutar runs every step and undoes on a
// failure; a test may run some steps only, to see what a kill at that point leaves.
class ReemplazoDeArchivos {
  public:
    explicit ReemplazoDeArchivos(const std::vector<ArchivoCompleto*>& archivos);  // prepares each
    int CantidadDePasos() const;
    void Paso(int k);
    void Ejecutar();

    struct Miembro {
        QString final, temporal, anterior;  // file names in the folder
        bool habia = false;                 // there was an old file
    };

  private:
    void Deshacer();
    std::vector<ArchivoCompleto*> archivos_;
    QString carpeta_, marcador_;
    std::vector<Miembro> miembros_;
};

}  // namespace base
