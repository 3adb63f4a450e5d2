// Files as the suite writes them: single-byte text in Windows-1252 with CR LF line
// ends, converted at the file boundary, and fixed-length records whose widths count
// bytes of the written file ("Ñ" is one byte). Failures raise Error 53, 75 or 76.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QFile;

namespace base {

QByteArray ACp1252(const QString& s);  // characters outside the code page become "?"
QString DesdeCp1252(const QByteArray& b);

// One open-write-close: writes `linea` + CR LF, creating/emptying (agregar false) or
// appending (agregar true).
void EscribirLinea(const QString& ruta, const QString& linea, bool agregar);
QStringList LeerLineas(const QString& ruta);  // CR LF or LF, code page converted
bool ExisteArchivo(const QString& ruta);

// A log kept open for appending while the object lives (the file is created when
// missing), for a writer whose file must stay open across a dialog. Each line is written
// in the code page with CR LF and flushed at once. Opening raises 76 or 75, a line that
// cannot be written 75. Logs are the one kind of file the program appends to.
class ArchivoAgregado {
  public:
    explicit ArchivoAgregado(const QString& ruta);
    ~ArchivoAgregado();
    ArchivoAgregado(const ArchivoAgregado&) = delete;
    ArchivoAgregado& operator=(const ArchivoAgregado&) = delete;
    void EscribirLinea(const QString& linea);

  private:
    std::unique_ptr<QFile> archivo_;
};
void BorrarArchivo(const QString& ruta);  // Error 53 when it does not exist

// A fixed-width record: fields in file order, each cut or padded to its width.
struct CampoFijo {
    int ancho;
    QString valor;
    bool derecha = false;  // right-aligned (padded on the left)
    QChar relleno = QLatin1Char(' ');
};
// Builds the record in the code page; throws Error 5 when the total is not `largo`.
QByteArray ArmarRegistro(const std::vector<CampoFijo>& campos, int largo = -1);
// The pieces ArmarRegistro is made of, for a writer that fills one buffer field by
// field: the text in the code page at the buffer's end; one field written in the code
// page into the `ancho` bytes at `destino`, cut or padded as ArmarRegistro does (Error 5
// when `ancho` is negative); Error 5 when the record is not `largo` bytes (any length
// when `largo` is negative).
void AgregarCp1252(QByteArray& registro, QStringView valor);
void EscribirCampoFijo(char* destino, int ancho, QStringView valor, bool derecha = false,
                       QChar relleno = QLatin1Char(' '));
void ComprobarLargo(const QByteArray& registro, int largo);
// Appends one record (with CR LF when conFinDeLinea) to a file.
void AgregarRegistro(const QString& ruta, const QByteArray& registro, bool conFinDeLinea = true);

}  // namespace base
