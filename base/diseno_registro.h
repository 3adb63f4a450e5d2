// Record layouts declared once: each record the program writes is a table of named
// fields (name, width in bytes, kind), and the same table serves the writer, which
// assembles a record from a value per field, and the reader, which splits a written
// line back into named fields. A fixed layout places each field at the sum of the
// widths before it; in a layout of fields of width 0 each field takes its own width and
// the fields are joined by the layout's separator (the remitos lines).
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <initializer_list>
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

// A line read back: the bytes of each field, as written, seen within the line read
// (nothing is copied until a caller asks for a copy).
class RegistroLeido {
  public:
    QByteArray Bytes(const char* campo) const;  // Error 5 naming the field when the layout has none
    QByteArrayView Vista(const char* campo) const;
    QByteArrayView Vista(int indice) const { return trozos_[indice].bytes; }
    QString Texto(const char* campo) const;  // the bytes in the code page
    int Posicion(const char* campo) const;   // 1-based byte position in the line
    // The fields in the layout's order; `indice` as DisenoDeRegistro::Indice gives it.
    int Cantidad() const { return static_cast<int>(trozos_.size()); }
    const CampoDeDiseno& Campo(int indice) const { return *trozos_[indice].campo; }

  private:
    friend class DisenoDeRegistro;
    struct Trozo {
        const CampoDeDiseno* campo;
        QByteArrayView bytes;
        int posicion;
    };
    qsizetype indice(const char* campo) const;
    QString diseno_;
    QByteArray linea_;                   // holds the bytes the fields point into
    QVarLengthArray<Trozo, 32> trozos_;  // a record of up to 32 fields needs no allocation
};

class DisenoDeRegistro {
  public:
    DisenoDeRegistro(const char* nombre, std::vector<CampoDeDiseno> campos, const char* separador = "");

    const QString& Nombre() const { return nombre_; }
    const std::vector<CampoDeDiseno>& Campos() const { return campos_; }
    const CampoDeDiseno& Campo(const char* nombre) const;  // Error 5 naming the field when unknown
    // The field's place in the layout's order, for RegistroLeido::Vista; Error 5 when unknown.
    int Indice(const char* nombre) const;
    // Bytes of a record, line end included; -1 when the fields take their own width.
    int Largo() const { return largo_; }
    // 1-based position of a field in a fixed layout.
    int Posicion(const char* nombre) const;

    // The record from one value per field, in the layout's order and named as in it
    // (a name out of place is Error 5 naming the field). Values are converted to the
    // code page and, in a fixed layout, padded with blanks or cut on the right to their
    // width, as the files have always been written.
    QByteArray Armar(const std::vector<std::pair<const char*, QString>>& valores) const;
    // The same from views of the texts, which live until the call returns (the values
    // written in the call's own list).
    QByteArray Armar(std::initializer_list<std::pair<const char*, QStringView>> valores) const;

    // Splits a line (without its CR LF, unless the layout declares it) into its fields.
    // A line that does not fit is Error 5 naming the field where it falls short or the
    // bytes that are left over.
    RegistroLeido Leer(const QByteArray& linea) const;
    // The same for a line whose CR LF the reader has taken off: the layout's line end
    // reads as CR LF.
    RegistroLeido LeerSinFinDeLinea(const QByteArray& linea) const;

  private:
    RegistroLeido leer(const QByteArray& linea, bool finAparte) const;
    template <typename Valor>
    QByteArray armar(Valor desde, Valor hasta) const;

    QString nombre_;
    std::vector<CampoDeDiseno> campos_;
    QByteArray separador_;
    int largo_ = -1;
};

}  // namespace base
