// A written file read back as the authority's import reads it: bytes split at each
// line feed, each line knowing whether a carriage return came before its line feed.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>
#include <vector>

namespace verificacion {

struct LineaLeida {
    int numero = 0;              // 1-based
    QByteArray bytes;            // without CR LF
    bool conFinDeLinea = false;  // ended by CR LF (not a bare LF, not the end of the file)
};

// The lines of a file, one at a time, in constant memory whatever the file's size.
class LectorDeLineas {
  public:
    explicit LectorDeLineas(const QString& ruta);  // Error 53/75/76 when it cannot be read
    bool Siguiente(LineaLeida& l);                 // false past the last line

  private:
    QString ruta_;
    QFile archivo_;
    QByteArray trozo_;
    qsizetype pos_ = 0;
    int numero_ = 0;
    bool alFinal_ = false;
};

// The file's lines; a last line without a line end is a line too. Error 53/75/76 when
// the file cannot be read.
std::vector<LineaLeida> LeerLineasDelArchivo(const QString& ruta);

// The same lines handed to `cadaLinea` one at a time as they are read, so a file of any
// size is read in constant memory.
void RecorrerLineas(const QString& ruta, const std::function<void(const LineaLeida&)>& cadaLinea);

// Index of the first control character (below 32, or 127) in the bytes, -1 when none.
int PrimerControl(QByteArrayView bytes);

}  // namespace verificacion
