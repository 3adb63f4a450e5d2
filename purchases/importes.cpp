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
    if (centesimos < 0) {  // not from a magnitude; written as printf writes it
        char b[48];
        const int n = std::snprintf(b, sizeof b, "%013lld%02d", centesimos / 100, static_cast<int>(centesimos % 100));
        return QString::fromLatin1(b, n);
    }
    // Most amounts of a record are 0: one shared text.
    static const QString ceros = QStringLiteral("000000000000000");
    if (centesimos == 0) return ceros;
    // Right to left: the two decimals, then the integer digits, at least 13 of them.
    char16_t b[24];
    int i = 24;
    auto resto = static_cast<quint64>(centesimos);
    for (int k = 0; k < 15 || resto > 0; ++k) {
        b[--i] = static_cast<char16_t>(u'0' + resto % 10);
        resto /= 10;
    }
    return QString(reinterpret_cast<const QChar*>(b + i), 24 - i);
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
