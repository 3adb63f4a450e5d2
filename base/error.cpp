// The runtime's table of error numbers and Spanish descriptions, the one way to raise
// them, and the conversion of whatever a step threw into the suite's error object.
#include "base/error.h"

namespace base {

namespace {
struct Descripcion {
    long numero;
    const char* texto;  // UTF-8
};
constexpr Descripcion kTabla[] = {
    {err::LlamadaNoValida, "Llamada a procedimiento o argumento no válidos"},
    {err::Desbordamiento, "Desbordamiento"},
    {err::TiposNoCoinciden, "No coinciden los tipos"},
    {err::ErrorInterno, "Error desconocido"},
    {err::ArchivoNoEncontrado, "No se encontró el archivo"},
    {err::ErrorRutaArchivo, "Error de acceso a la ruta o el archivo"},
    {err::RutaNoEncontrada, "No se encontró la ruta de acceso"},
    {err::UsoNoValidoDeNull, "Uso no válido de Null"},
    {err::ValorPropiedadNoValido, "El valor de la propiedad no es válido"},
    {err::PropiedadNoAdmitida, "El objeto no admite esta propiedad o método"},
    {err::ElementoNoEncontrado,
     "No se encontró el elemento en la colección que corresponde al nombre o al ordinal solicitado."},
    {err::IndiceFueraDeLimites, "Índice fuera de los límites"},
    {err::ClaveNoUnica, "La clave no es única en la colección"},
};
}  // namespace

QString DescripcionError(long numero) {
    for (const Descripcion& d : kTabla)
        if (d.numero == numero) return QString::fromUtf8(d.texto);
    return QStringLiteral("Error %1").arg(numero);
}

Error ErrorDelSistema(long numero, const QString& detalle) {
    QString descripcion = DescripcionError(numero);
    if (!detalle.isEmpty()) descripcion += QStringLiteral(": ") + detalle;
    return Error(numero, descripcion);
}

void Lanzar(long numero, const QString& detalle) { throw ErrorDelSistema(numero, detalle); }

Error ErrorActual() {
    if (!std::current_exception()) return ErrorDelSistema(err::ErrorInterno);
    try {
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::exception& e) {
        return Error(err::ErrorInterno, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return ErrorDelSistema(err::ErrorInterno);
    }
}

}  // namespace base
