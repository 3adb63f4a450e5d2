/*
 * A Bloom filter: each key sets six bits chosen by double hashing from two qHash values with
 * different seeds, and PuedeEstar answers true only when all six are set. The bit count is a power
 * of two between 2^16 and 2^26, so a probe is reduced with a mask instead of a division.
 */
#include "app/verificacion/filtro_de_claves.h"
#include <QHash>
#include <algorithm>

namespace verificacion {

namespace {
constexpr int kSondeos = 6;  // bits per key: about one "maybe" in a thousand at 16 bits per key
constexpr quint64 kMinimo = quint64{1} << 16, kMaximo = quint64{1} << 26;  // 8 KiB .. 8 MiB

template <typename F>
void sondear(const QByteArray& clave, quint64 mascara, F&& f) {
    const quint64 h1 = qHash(clave, size_t{0x9E3779B97F4A7C15ULL});
    // Forcing the step odd keeps the six probes on distinct bits of a power-of-two table.
    const quint64 h2 = qHash(clave, size_t{0xC2B2AE3D27D4EB4FULL}) | 1;
    for (int i = 0; i < kSondeos; ++i) f((h1 + static_cast<quint64>(i) * h2) & mascara);
}
}  // namespace

FiltroDeClaves::FiltroDeClaves(qint64 clavesEsperadas) {
    quint64 bits = kMinimo;
    // For 10000 keys, 160000 bits are wanted, so doubling stops at 2^18 bits, held in 4096 words.
    const quint64 deseados = static_cast<quint64>(std::max<qint64>(clavesEsperadas, 1)) * 16;
    while (bits < deseados && bits < kMaximo) bits <<= 1;
    bits_.assign(bits / 64, 0);
    mascara_ = bits - 1;
}

void FiltroDeClaves::Poner(const QByteArray& clave) {
    sondear(clave, mascara_, [this](quint64 b) { bits_[b >> 6] |= quint64{1} << (b & 63); });
}

bool FiltroDeClaves::PuedeEstar(const QByteArray& clave) const {
    bool todos = true;
    sondear(clave, mascara_, [&](quint64 b) { todos = todos && (bits_[b >> 6] >> (b & 63) & 1) != 0; });
    return todos;
}

}  // namespace verificacion
