// The suite's error object: Number, Description and Source of a failure.
// Every layer throws this one type; the error dialogs read it.
#pragma once
#include <QString>
#include <exception>
#include <string>

namespace base {

// Run-time error numbers the program names. Each has its Spanish description in the
// runtime's table (DescripcionError); the ADO numbers live in ado/errors.h.
namespace err {
constexpr long LlamadaNoValida = 5;           // invalid procedure call or argument
constexpr long Desbordamiento = 6;            // overflow
constexpr long TiposNoCoinciden = 13;         // type mismatch
constexpr long ErrorInterno = 51;             // anything that is not one of ours
constexpr long ArchivoNoEncontrado = 53;      // file not found
constexpr long ErrorRutaArchivo = 75;         // path/file access error
constexpr long RutaNoEncontrada = 76;         // path not found
constexpr long UsoNoValidoDeNull = 94;        // invalid use of Null
constexpr long ValorPropiedadNoValido = 380;  // invalid property value
constexpr long PropiedadNoAdmitida = 438;     // object doesn't support this property or method
constexpr long ElementoNoEncontrado = 3265;   // item not found in the collection
constexpr long IndiceFueraDeLimites = 35600;  // index out of bounds (list and bar collections)
constexpr long ClaveNoUnica = 35602;          // key is not unique in collection
}  // namespace err

class Error : public std::exception {
  public:
    Error(long number, QString description, QString source = QStringLiteral("RmAutoImpr"))
        : Number(number),
          Description(std::move(description)),
          Source(std::move(source)),
          what_(Description.toStdString()) {}
    const char* what() const noexcept override { return what_.c_str(); }

    long Number;
    QString Description;
    QString Source;

  private:
    std::string what_;
};

// The runtime's Spanish description of a number of base::err; "Error <n>" for another.
QString DescripcionError(long numero);

// The runtime's failure `numero` with the table's description, followed by ": " and
// `detalle` when one is given. The one way the program raises a run-time error:
//   base::Lanzar(base::err::LlamadaNoValida);
//   base::Lanzar(base::err::ArchivoNoEncontrado, ruta);
Error ErrorDelSistema(long numero, const QString& detalle = QString());
[[noreturn]] void Lanzar(long numero, const QString& detalle = QString());

// Turns whatever was thrown into the suite's error object (call inside a catch block).
Error ErrorActual();

}  // namespace base
