// What the checker finds in a file the program wrote: one finding per field and rule,
// each one line of the report, in Spanish, for the accountant who uploads the files.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace verificacion {

enum class Gravedad {
    Rechaza,  // the authority's import refuses the line
    Dudosa,   // the import takes it, but what it takes is probably not what was meant
};

struct Hallazgo {
    QString archivo;  // file name, without folder
    int linea = 0;    // 1-based line of the file
    QString campo;    // field name of the record layout ("Total"), or "registro"
    QString valor;    // the value as written, control characters shown as <TAB>, <LF> ...
    QString regla;    // what the import checks, in a sentence
    Gravedad gravedad = Gravedad::Rechaza;
    QString comprobante;  // the voucher or book the line came from, when the line tells
    QString corregir;     // what to correct in the suite, when known
};

// "COMPRAS_MAR015.TXT, línea 6, campo TipoComprobante, valor "0R ": <regla>; la
// importación rechaza la línea; comprobante ...; corregir: ..."
QString LineaDeInforme(const Hallazgo& h);

// The bytes of a field as a reader sees them: control characters and bytes the code
// page leaves undefined are named (<TAB>, <CR>, <LF>, <0x7F>), the rest converted.
QString Visible(QByteArrayView bytes);

struct Resumen {
    int rechazadas = 0;  // lines with at least one finding the import refuses
    int dudosas = 0;     // lines with doubtful findings only
};
Resumen Resumir(const std::vector<Hallazgo>& hallazgos);

// Where the checkers hand their findings, in the report's order, as they are found:
// a month's findings need not be held in memory.
class DestinoDeHallazgos {
  public:
    virtual ~DestinoDeHallazgos() = default;
    virtual void Agregar(const Hallazgo& h) = 0;
};

// Keeps them.
class ListaDeHallazgos : public DestinoDeHallazgos {
  public:
    std::vector<Hallazgo> hallazgos;
    void Agregar(const Hallazgo& h) override { hallazgos.push_back(h); }
};

// The lines counted as their findings pass, the findings of each line coming together
// (as every checker hands them): the same counts as Resumir without keeping them.
class ConteoDeLineas {
  public:
    void Contar(const Hallazgo& h);
    Resumen Total() const;

  private:
    Resumen cerradas_;
    QString archivo_;
    int linea_ = 0;
    bool abierta_ = false, rechaza_ = false;
};

}  // namespace verificacion
