// Bytes looked at eight at a time: whether a word of eight bytes holds a byte of a
// class, without a branch per byte. Each test is exact about whether some byte is of
// the class (not about which one).
#pragma once
#include <QByteArrayView>
#include <QtGlobal>
#include <cstring>

namespace verificacion::ocho_bytes {

constexpr quint64 kUnos = 0x0101010101010101ULL;
constexpr quint64 kAltos = 0x8080808080808080ULL;

// Some byte below `n` (n <= 128).
constexpr bool AlgunoMenor(quint64 x, unsigned n) { return ((x - kUnos * n) & ~x & kAltos) != 0; }
// Some byte above `n` (n <= 127).
constexpr bool AlgunoMayor(quint64 x, unsigned n) { return (((x + kUnos * (127 - n)) | x) & kAltos) != 0; }
// Some byte equal to `b`.
constexpr bool AlgunoIgual(quint64 x, unsigned char b) {
    const quint64 y = x ^ (kUnos * b);
    return ((y - kUnos) & ~y & kAltos) != 0;
}

inline quint64 Palabra(const char* p) {
    quint64 x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// The index where the words of `bytes` stop being clean by `limpia` (a test of a
// word), a multiple of eight: the bytes before it need no further look.
template <typename Limpia>
qsizetype HastaLaPrimeraSucia(QByteArrayView bytes, Limpia&& limpia) {
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        if (!limpia(Palabra(bytes.data() + i))) break;
    return i;
}

}  // namespace verificacion::ocho_bytes
