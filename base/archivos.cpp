// Files in Windows-1252 with CR LF line ends. Text is converted here, at the file
// boundary; a fixed width counts bytes of the file. Every write is one
// open-write-close, except for an ArchivoAgregado, which stays open while it lives.
// Failures: 76 missing folder, 75 access refused, 53 missing file.
#include "base/archivos.h"
#include "base/de_a_ocho.h"
#include "base/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace base {

namespace {
// Unicode of the bytes 0x80..0x9F; 0 where the code page leaves the byte undefined
// (those read as the control character of the same number and write back unchanged).
constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char aByte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kAltos[i] == u) return static_cast<char>(0x80 + i);
        if (kAltos[i] == 0 && u == 0x80 + i) return static_cast<char>(u);
    }
    return '?';
}

bool carpetaExiste(const QString& ruta) { return QFileInfo(ruta).absoluteDir().exists(); }

[[noreturn]] void fallaApertura(const QString& ruta) {
    if (!carpetaExiste(ruta)) Lanzar(err::RutaNoEncontrada);
    Lanzar(err::ErrorRutaArchivo);
}

// Missing file: 76 when its folder is missing too, else 53.
[[noreturn]] void fallaArchivoAusente(const QString& ruta) {
    if (!carpetaExiste(ruta)) Lanzar(err::RutaNoEncontrada);
    Lanzar(err::ArchivoNoEncontrado);
}

// Opens `f` for writing at `ruta` (appending or emptying it); 76 or 75 on failure.
void abrirParaEscribir(QFile& f, const QString& ruta, bool agregar) {
    if (QFileInfo(ruta).isDir()) Lanzar(err::ErrorRutaArchivo);
    f.setFileName(ruta);
    const QIODevice::OpenMode modo = QIODevice::WriteOnly | (agregar ? QIODevice::Append : QIODevice::Truncate);
    if (!f.open(modo)) fallaApertura(ruta);
}

// Writes all of `datos` and flushes; 75 when the file takes less.
void volcar(QFile& f, const QByteArray& datos) {
    bool ok = f.write(datos) == datos.size();
    ok = f.flush() && ok;
    if (!ok) Lanzar(err::ErrorRutaArchivo);
}

void escribir(const QString& ruta, const QByteArray& datos, bool agregar) {
    QFile f;
    abrirParaEscribir(f, ruta, agregar);
    volcar(f, datos);
}

// Four characters of plain ASCII at `u` written as their four bytes at `d`; false,
// writing nothing, when one of them is not plain ASCII.
inline bool cuatroAscii(const char16_t* u, char* d) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        std::uint64_t w;
        std::memcpy(&w, u, sizeof w);
        if (w & 0xFF80FF80FF80FF80ULL) return false;
        // The low byte of each character, side by side.
        w = (w | (w >> 8)) & 0x0000FFFF0000FFFFULL;
        const auto bytes = static_cast<std::uint32_t>(w | (w >> 16));
        std::memcpy(d, &bytes, sizeof bytes);
        return true;
    }
}

#if defined(__SSE2__)
// Eight characters at once: false, having written nothing, when one is not plain ASCII.
inline bool ochoAscii(const char16_t* u, char* d) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    const __m128i altos = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(altos, _mm_setzero_si128())) != 0xFFFF) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(v, v));
    return true;
}

// Whether eight characters hold half of a surrogate pair.
inline bool ochoConSustituto(const char16_t* u) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    const __m128i mitad = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(mitad, _mm_set1_epi16(static_cast<short>(0xD800)))) != 0;
}
#endif

// A whole text of eight plain ASCII characters or more at `d` (CadaOchoYLosUltimos: the
// same bytes go to the same places). False when some character is not plain ASCII; what
// was written is then written again by the caller.
inline bool todoAscii(const char16_t* u, qsizetype largo, char* d) {
#if defined(__SSE2__)
    return largo >= 8 && CadaOchoYLosUltimos(largo, [&](qsizetype i) { return ochoAscii(u + i, d + i); });
#else
    (void)u;
    (void)largo;
    (void)d;
    return false;
#endif
}

// Writes `s` in the code page at `d`, one byte per character (a surrogate pair gives
// one "?"), leaving out the first `saltar` bytes and writing at most `maximo`; returns
// how many it wrote.
qsizetype convertir(char* d, QStringView s, qsizetype saltar, qsizetype maximo) {
    const char16_t* u = s.utf16();
    const qsizetype largo = s.size();
    if (saltar == 0 && largo <= maximo && todoAscii(u, largo, d)) return largo;
    auto par = [&](qsizetype i) {
        return QChar::isHighSurrogate(u[i]) && i + 1 < largo && QChar::isLowSurrogate(u[i + 1]);
    };
    qsizetype i = 0;
    for (qsizetype vistos = 0; vistos < saltar && i < largo; ++vistos) i += par(i) ? 2 : 1;
    qsizetype n = 0;
    while (i < largo && n < maximo) {
        // The usual text: plain ASCII, copied as it is, four characters at a time.
        while (i + 4 <= largo && n + 4 <= maximo && cuatroAscii(u + i, d + n)) {
            i += 4;
            n += 4;
        }
        // The last few, or those up to a character of the code page, one by one.
        const qsizetype fin = std::min(largo, i + (maximo - n));
        while (i < fin && u[i] < 0x80) d[n++] = static_cast<char>(u[i++]);
        if (i >= fin) break;
        if (par(i)) {
            d[n++] = '?';
            i += 2;
        } else {
            d[n++] = aByte(u[i++]);
        }
    }
    return n;
}

// Bytes of `s` in the code page.
qsizetype largoCp1252(QStringView s) {
    qsizetype n = s.size();
#if defined(__SSE2__)
    // Most texts have no surrogate pair: one character, one byte.
    if (n >= 8 && CadaOchoYLosUltimos(n, [&](qsizetype i) { return !ochoConSustituto(s.utf16() + i); })) return n;
#endif
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (QChar::isHighSurrogate(s[i].unicode()) && QChar::isLowSurrogate(s[i + 1].unicode())) {
            --n;
            ++i;
        }
    return n;
}

// Appends `s` to `b` in the code page, written in place.
void agregarCp1252(QByteArray& b, QStringView s) {
    const qsizetype inicio = b.size();
    b.resize(inicio + s.size());
    b.truncate(inicio + convertir(b.data() + inicio, s, 0, s.size()));
}

}  // namespace

QByteArray ACp1252(const QString& s) {
    QByteArray b;
    b.reserve(s.size());
    agregarCp1252(b, s);
    return b;
}

QString DesdeCp1252(const QByteArray& b) {
    // The code page is Latin-1 but for 0x80-0x9F: without those bytes it reads as Latin-1.
    if (std::none_of(b.begin(), b.end(), [](char ch) {
            const auto u = static_cast<unsigned char>(ch);
            return u >= 0x80 && u <= 0x9F;
        }))
        return QString::fromLatin1(b);
    QString s;
    s.reserve(b.size());
    for (char ch : b) {
        auto u = static_cast<unsigned char>(ch);
        if (u >= 0x80 && u <= 0x9F && kAltos[u - 0x80] != 0)
            s.append(QChar(kAltos[u - 0x80]));
        else
            s.append(QChar(static_cast<char16_t>(u)));
    }
    return s;
}

void EscribirLinea(const QString& ruta, const QString& linea, bool agregar) {
    escribir(ruta, ACp1252(linea) + "\r\n", agregar);
}

QStringList LeerLineas(const QString& ruta) {
    QFileInfo info(ruta);
    if (!info.exists()) fallaArchivoAusente(ruta);
    if (info.isDir()) Lanzar(err::ErrorRutaArchivo);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) Lanzar(err::ErrorRutaArchivo);
    const QByteArray todo = f.readAll();
    f.close();
    QStringList lineas;
    qsizetype inicio = 0;
    while (inicio < todo.size()) {
        qsizetype fin = todo.indexOf('\n', inicio);
        if (fin < 0) fin = todo.size();
        qsizetype largo = fin - inicio;
        if (largo > 0 && todo.at(fin - 1) == '\r') --largo;
        lineas.append(DesdeCp1252(todo.mid(inicio, largo)));
        inicio = fin + 1;
    }
    return lineas;
}

bool ExisteArchivo(const QString& ruta) { return !ruta.isEmpty() && QFileInfo(ruta).isFile(); }

void BorrarArchivo(const QString& ruta) {
    QFileInfo info(ruta);
    if (!info.exists()) fallaArchivoAusente(ruta);
    if (info.isDir() || !QFile::remove(ruta)) Lanzar(err::ErrorRutaArchivo);
}

void AgregarCp1252(QByteArray& registro, QStringView valor) { agregarCp1252(registro, valor); }

void EscribirCampoFijo(char* destino, int ancho, QStringView valor, bool derecha, QChar relleno) {
    if (ancho < 0) Lanzar(err::LlamadaNoValida);
    const char byte = aByte(relleno.unicode());
    if (!derecha) {
        // The first bytes, blanks (or the filler) after them.
        const qsizetype escritos = convertir(destino, valor, 0, ancho);
        std::memset(destino + escritos, byte, static_cast<size_t>(ancho - escritos));
        return;
    }
    // Right-aligned fields (numbers) keep their last bytes, the filler before them.
    const qsizetype largo = largoCp1252(valor);
    if (largo >= ancho) {
        convertir(destino, valor, largo - ancho, ancho);
    } else {
        std::memset(destino, byte, static_cast<size_t>(ancho - largo));
        convertir(destino + (ancho - largo), valor, 0, largo);
    }
}

void ComprobarLargo(const QByteArray& registro, int largo) {
    if (largo >= 0 && registro.size() != largo)
        Lanzar(err::LlamadaNoValida,
               QStringLiteral("el registro tiene %1 bytes en lugar de %2").arg(registro.size()).arg(largo));
}

QByteArray ArmarRegistro(const std::vector<CampoFijo>& campos, int largo) {
    // Every field takes exactly its width: the record is written in place.
    qsizetype total = 0;
    for (const CampoFijo& c : campos) {
        if (c.ancho < 0) Lanzar(err::LlamadaNoValida);
        total += c.ancho;
    }
    QByteArray r(total, Qt::Uninitialized);
    char* d = r.data();
    for (const CampoFijo& c : campos) {
        EscribirCampoFijo(d, c.ancho, c.valor, c.derecha, c.relleno);
        d += c.ancho;
    }
    ComprobarLargo(r, largo);
    return r;
}

void AgregarRegistro(const QString& ruta, const QByteArray& registro, bool conFinDeLinea) {
    escribir(ruta, conFinDeLinea ? registro + "\r\n" : registro, true);
}

ArchivoAgregado::ArchivoAgregado(const QString& ruta) : archivo_(std::make_unique<QFile>()) {
    abrirParaEscribir(*archivo_, ruta, true);
}

ArchivoAgregado::~ArchivoAgregado() = default;

void ArchivoAgregado::EscribirLinea(const QString& linea) { volcar(*archivo_, ACp1252(linea) + "\r\n"); }

}  // namespace base
