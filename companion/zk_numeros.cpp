// ZkGeneral: numbers typed by the user, read with the regional marks (base::Regional):
// the thousands mark may appear anywhere in the whole part, one decimal mark, an
// optional sign; the value is read exactly from its digits and rounded half to even.
#include <limits>
#include "base/regional.h"
#include "companion/zorvkit.h"

namespace {

// The number of the regional text scaled by 10^decimales, rounded half to even.
// false when the text is not a number; desborde when it does not fit 64 bits.
bool leerNumero(const QString& texto, int decimales, qint64& valor, bool& desborde) {
    const base::Regional& reg = base::Regional::actual();
    const QString t = texto.trimmed();
    valor = 0;
    desborde = false;
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
        while (i < t.size() && t[i] == QLatin1Char(' ')) ++i;
    }
    QString entera, fraccion;
    bool enFraccion = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128)
            (enFraccion ? fraccion : entera).append(c);
        else if (c == reg.decimal && !enFraccion)
            enFraccion = true;
        else if (c == reg.miles && !enFraccion)
            continue;
        else
            return false;
    }
    if (entera.isEmpty() && fraccion.isEmpty()) return false;
    // Whole part and the kept decimals, digit by digit, watching the 64-bit limit.
    const QString digitos = entera + fraccion.left(decimales).leftJustified(decimales, QLatin1Char('0'));
    const QString resto = fraccion.mid(decimales);
    const quint64 limite = quint64(std::numeric_limits<qint64>::max());
    quint64 v = 0;
    for (QChar c : digitos) {
        const quint64 d = quint64(c.unicode() - '0');
        if (v > (limite - d) / 10) {
            desborde = true;
            return true;
        }
        v = v * 10 + d;
    }
    // Half to even on the digits beyond the kept decimals.
    if (!resto.isEmpty()) {
        const int primero = resto[0].unicode() - '0';
        bool despuesNoCero = false;
        for (int j = 1; j < resto.size(); ++j) despuesNoCero = despuesNoCero || resto[j] != QLatin1Char('0');
        const bool masDeLaMitad = primero > 5 || (primero == 5 && despuesNoCero);
        const bool mitad = primero == 5 && !masDeLaMitad;
        if (masDeLaMitad || (mitad && (v % 2 == 1))) {
            if (v == limite) {
                desborde = true;
                return true;
            }
            ++v;
        }
    }
    valor = negativo ? -qint64(v) : qint64(v);
    return true;
}

[[noreturn]] void desbordamiento() { base::Lanzar(base::err::Desbordamiento); }

}  // namespace

qint64 ZkGeneralClass::TextoAImporte(const QString& texto) {
    qint64 v = 0;
    bool desborde = false;
    if (!leerNumero(texto, 4, v, desborde)) return 0;
    if (desborde) desbordamiento();
    return v;
}

base::Variant ZkGeneralClass::TextoAImporteV(const QString& texto) {
    return base::Variant::Currency(TextoAImporte(texto));
}

qint32 ZkGeneralClass::TextoAEntero(const QString& texto) {
    qint64 v = 0;
    bool desborde = false;
    if (!leerNumero(texto, 0, v, desborde)) return 0;
    if (desborde || v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min()) desbordamiento();
    return qint32(v);
}
