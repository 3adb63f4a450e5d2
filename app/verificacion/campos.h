// Checks of one field by its kind in the record layout (digits, amount, date, code) and
// the voucher a purchases line names, shared by the file checkers.
#pragma once
#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include "app/verificacion/hallazgos.h"
#include "base/diseno_registro.h"

namespace verificacion {

// The month and year a file's name states: "COMPRAS_MAR015.TXT" March of a year ending
// in 015, "REMITOS_MAR_2015.txt" March 2015. Empty `anio` when the name states none.
struct PeriodoDelArchivo {
    int mes = 0;
    QString anio;  // the year's last digits as the name writes them
    bool Conocido() const { return mes > 0 && !anio.isEmpty(); }
    bool Contiene(int anioFecha, int mesFecha) const;
    QString Texto() const;  // "03/...015"
};
// The period of a file name matched by `patron`, whose first group is the month's
// abbreviation (ENE ... DIC) and whose second is the year as the name writes it.
PeriodoDelArchivo PeriodoDelNombre(const QRegularExpression& patron, const QString& nombre);

// Where a field broke its kind's rule: the rule and what to correct, or nothing.
struct Falta {
    QString regla;
    QString corregir;
};
std::optional<Falta> RevisarClase(const base::CampoDeDiseno& campo, QByteArrayView bytes,
                                  const PeriodoDelArchivo& periodo);

// The bytes of a fixed layout's digit and amount fields, to see at once whether a line
// of the layout's width has only digits in all of them (when it has, none of those
// fields breaks its kind's rule).
class DigitosDelDiseno {
  public:
    explicit DigitosDelDiseno(const base::DisenoDeRegistro& diseno);
    // False also when the layout is not one of fixed fields or the line is not as wide.
    bool Todos(QByteArrayView linea) const;

  private:
    QByteArray mascara_;  // 0xFF at each byte that must be a digit
};

// A date written YYYYMMDD; an invalid date when the bytes are not one.
QDate FechaDeOchoDigitos(QByteArrayView bytes);
// Whether eight digits YYYYMMDD make a date, and its year and month.
bool FechaValida(QByteArrayView bytes, int& anio, int& mes);
// Digits only, not empty.
bool SoloDigitos(QByteArrayView bytes);
// An amount field in hundredths (two implied decimals); nullopt when not digits.
std::optional<qint64> Centavos(QByteArrayView bytes);
// "12,34" for 1234 hundredths.
QString TextoDeCentavos(qint64 centavos);
// A zero-filled number without its leading zeros ("00015" -> "15"), or the text as it is.
QString SinCerosALaIzquierda(QByteArrayView bytes);

}  // namespace verificacion
