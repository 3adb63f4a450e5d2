// Exact amounts: digits are read into a 128-bit count and rounded once.
#include "base/moneda.h"
#include "base/error.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace base {

namespace {

using Grande = __int128;
constexpr Grande kMaximo = std::numeric_limits<qint64>::max();
constexpr Grande kMinimo = std::numeric_limits<qint64>::min();

[[noreturn]] void desborde() { Lanzar(err::Desbordamiento); }

qint64 enRango(Grande v) {
    if (v > kMaximo || v < kMinimo) desborde();
    return static_cast<qint64>(v);
}

bool digito(char c) { return c >= '0' && c <= '9'; }

// q rounded half to even given the discarded remainder compared with half the divisor.
Grande redondearPar(Grande q, Grande resto, Grande divisor) {
    const Grande doble = 2 * (resto < 0 ? -resto : resto);
    if (doble > divisor || (doble == divisor && (q % 2 != 0))) return q + ((resto < 0) ? -1 : 1);
    return q;
}

}  // namespace

bool MonedaDeDecimal(std::string_view t, qint64& resultado) {
    size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    std::string digitos;  // integer and fraction digits, without leading zeros
    int decimales = 0;
    bool alguno = false, punto = false;
    for (; i < t.size(); ++i) {
        if (digito(t[i])) {
            alguno = true;
            if (punto) ++decimales;
            if (!(digitos.empty() && t[i] == '0'))
                digitos.push_back(t[i]);
            else if (punto && !digitos.empty())
                digitos.push_back(t[i]);
        } else if (t[i] == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    if (!alguno) return false;
    long exponente = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) expNegativo = t[i++] == '-';
        if (i >= t.size() || !digito(t[i])) return false;
        for (; i < t.size() && digito(t[i]); ++i)
            if (exponente < 100000) exponente = exponente * 10 + (t[i] - '0');
        if (expNegativo) exponente = -exponente;
    }
    if (i != t.size()) return false;
    if (digitos.empty()) {
        resultado = 0;
        return true;
    }
    // value = digitos * 10^(exponente - decimales); wanted: value * 10^4.
    const long escala = exponente - decimales + 4;
    const long largo = static_cast<long>(digitos.size());
    Grande v = 0;
    if (escala >= 0) {
        if (largo + escala > 20) desborde();
        for (char c : digitos) v = v * 10 + (c - '0');
        for (long k = 0; k < escala; ++k) v *= 10;
    } else {
        const long quedan = largo + escala;  // digits kept before rounding
        if (quedan > 20) desborde();
        for (long k = 0; k < quedan; ++k) v = v * 10 + (digitos[static_cast<size_t>(k)] - '0');
        if (quedan >= 0) {
            // Half to even on the dropped digits.
            const char primero = digitos[static_cast<size_t>(quedan)];
            bool despues = false;
            for (long k = quedan + 1; k < largo; ++k) despues = despues || digitos[static_cast<size_t>(k)] != '0';
            if (primero > '5' || (primero == '5' && (despues || v % 2 != 0))) ++v;
        }
        // fewer than no digit kept: the value is below half a ten thousandth
    }
    resultado = enRango(negativo ? -v : v);
    return true;
}

qint64 MonedaDeDoble(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e16) desborde();
    // The usual amount has at most four decimals: below 2^33 two such decimals are much
    // farther apart than two doubles, so when r / 10000 gives back v, r / 10000 is the
    // shortest text of v and the digits need not be written out.
    if (std::fabs(v) < 8589934592.0) {
        const double r = std::nearbyint(v * 10000.0);
        if (r / 10000.0 == v) return static_cast<qint64>(r);
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    qint64 resultado = 0;
    if (!MonedaDeDecimal(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), resultado)) desborde();
    return resultado;
}

std::string FijoMoneda(qint64 diezmilesimos, int decimales) {
    if (decimales < 0) decimales = 0;
    Grande v = diezmilesimos;
    if (decimales < 4) {
        Grande divisor = 1;
        for (int k = decimales; k < 4; ++k) divisor *= 10;
        v = redondearPar(v / divisor, v % divisor, divisor);
    }
    const bool negativo = v < 0;
    if (negativo) v = -v;
    std::string d;
    do {
        d.insert(d.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    const int escala = decimales < 4 ? decimales : 4;
    if (static_cast<int>(d.size()) < escala + 1) d.insert(0, static_cast<size_t>(escala + 1 - d.size()), '0');
    if (escala > 0) d.insert(d.end() - escala, '.');
    if (decimales > 4) d.append(static_cast<size_t>(decimales - 4), '0');
    if (negativo) d.insert(d.begin(), '-');
    return d;
}

qint64 SumarMoneda(qint64 a, qint64 b) { return enRango(Grande(a) + b); }
qint64 RestarMoneda(qint64 a, qint64 b) { return enRango(Grande(a) - b); }

qint64 MultiplicarDividirMoneda(qint64 a, qint64 n, qint64 d) {
    if (d == 0) desborde();
    const Grande p = Grande(a) * n;
    return enRango(redondearPar(p / d, p % d, d < 0 ? -Grande(d) : Grande(d)));
}

}  // namespace base
