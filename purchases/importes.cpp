#include "purchases/importes.h"
#include <cstdio>
#include "base/moneda.h"

namespace compras {

namespace {

// The absolute value of the range's lowest amount does not fit: the overflow error.
qint64 magnitud(qint64 importe) { return importe < 0 ? base::RestarMoneda(0, importe) : importe; }

// Hundredths as 13 integer digits at least and two decimals: the same digits whichever
// the regional marks, so they are written straight from the number.
QString digitos(qint64 centesimos) {
    char b[32];
    const int n = std::snprintf(b, sizeof b, "%013lld%02d", centesimos / 100, static_cast<int>(centesimos % 100));
    return QString::fromLatin1(b, n);
}

}  // namespace

QString TextoImporte(qint64 importe) { return base::Variant::Currency(magnitud(importe)).toString(); }

QString CampoImporte(qint64 importe) { return digitos(magnitud(importe) / 100); }

QString CampoImporteRedondeado(qint64 importe) {
    const qint64 m = magnitud(importe);
    qint64 centesimos = m / 100;
    const qint64 resto = m % 100;
    if (resto > 50 || (resto == 50 && centesimos % 2 == 1)) ++centesimos;  // half to even
    return digitos(centesimos);
}

}  // namespace compras
