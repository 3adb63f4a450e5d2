// Record layouts declared once: each record the program writes is a table of named
// fields (name, width in bytes, kind), and the same table serves the writer, which
// assembles a record from a value per field, and the reader, which splits a written
// line back into named fields. A fixed layout places each field at the sum of the
// widths before it; in a layout of fields of width 0 each field takes its own width and
// the fields are joined by the layout's separator (the remitos lines).
#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace base {

// A table of valid codes (the authority's voucher types, VAT rates ...).
struct TablaDeCodigos {
    const char* nombre;                // "tabla de comprobantes"
    std::vector<const char*> codigos;  // as written in the file ("001", "0005")
    bool Contiene(const QString& codigo) const;
};

enum class ClaseDeCampo {
    Digitos,     // digits only (zero-filled numbers)
    Texto,       // free text, blank-padded
    Importe,     // digits only, the last `decimales` implied decimals
    Fecha,       // YYYYMMDD
    Codigo,      // a code of `tabla`
    FinDeLinea,  // CR LF
};

struct CampoDeDiseno {
    const char* nombre;  // "Total"; the name the writer, the reader and the reports use
    int ancho;           // bytes; 0: the value's own width, fields joined by the separator
    ClaseDeCampo clase;
    int decimales = 0;                      // implied decimals of an amount
    const TablaDeCodigos* tabla = nullptr;  // the codes of a code field
};

// A line read back: the bytes of each field by name, as written.
class RegistroLeido {
  public:
    QByteArray Bytes(const char* campo) const;  // Error 5 naming the field when the layout has none
    QString Texto(const char* campo) const;     // the bytes in the code page
    int Posicion(const char* campo) const;      // 1-based byte position in the line
    const std::vector<std::pair<const CampoDeDiseno*, QByteArray>>& Campos() const { return campos_; }

  private:
    friend class DisenoDeRegistro;
    QString diseno_;
    std::vector<std::pair<const CampoDeDiseno*, QByteArray>> campos_;
    std::vector<int> posiciones_;
};

class DisenoDeRegistro {
  public:
    DisenoDeRegistro(const char* nombre, std::vector<CampoDeDiseno> campos, const char* separador = "");

    const QString& Nombre() const { return nombre_; }
    const std::vector<CampoDeDiseno>& Campos() const { return campos_; }
    const CampoDeDiseno& Campo(const char* nombre) const;  // Error 5 naming the field when unknown
    // Bytes of a record, line end included; -1 when the fields take their own width.
    int Largo() const { return largo_; }
    // 1-based position of a field in a fixed layout.
    int Posicion(const char* nombre) const;

    // The record from one value per field, in the layout's order and named as in it
    // (a name out of place is Error 5 naming the field). Values are converted to the
    // code page and, in a fixed layout, padded with blanks or cut on the right to their
    // width, as the files have always been written.
    QByteArray Armar(const std::vector<std::pair<const char*, QString>>& valores) const;

    // Splits a line (without its CR LF, unless the layout declares it) into its fields.
    // A line that does not fit is Error 5 naming the field where it falls short or the
    // bytes that are left over.
    RegistroLeido Leer(const QByteArray& linea) const;

  private:
    QString nombre_;
    std::vector<CampoDeDiseno> campos_;
    QByteArray separador_;
    int largo_ = -1;
};

}  // namespace base
