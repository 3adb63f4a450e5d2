/*
 * Checks one field of a fixed record layout against the rule of its kind: digits, YYYYMMDD dates,
 * codes from a table, and a date's month and year against the period in the file's name.
 * RevisarClase is the per-field entry point and draws on SoloDigitos, FechaValida and a per-thread
 * cache of each code table, built the first time the table is asked for. DigitosDelDiseno adds a
 * whole-line test: a mask of the layout's numeric bytes checked eight bytes at a time. Other
 * helpers turn amount fields into hundredths and back, and print numbers without leading zeros.
 */
#include "app/verificacion/campos.h"
#include <QDate>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include "app/periodo.h"
#include "app/verificacion/ocho_bytes.h"
#include "base/archivos.h"
#include "base/de_a_ocho.h"

namespace verificacion {

bool PeriodoDelArchivo::Contiene(int anioFecha, int mesFecha) const {
    // The month must match exactly, but the year matches by suffix, since a name may give only its
    // last digits: anio "015" contains 2015 because "2015" ends with "015".
    if (mesFecha != mes) return false;
    // The year's digits, right to left, without making a string of them.
    char escrito[16];
    int i = sizeof escrito;
    // Widening before negating keeps INT_MIN from overflowing. The 16 bytes hold any int's digits
    // and its sign, which are written from the end: for 2015, i falls from 16 to 12.
    long long v = anioFecha < 0 ? -static_cast<long long>(anioFecha) : anioFecha;
    do {
        escrito[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (anioFecha < 0) escrito[--i] = '-';
    // An empty anio would match every year; RevisarClase calls this only when Conocido() is true.
    return QLatin1StringView(escrito + i, static_cast<qsizetype>(sizeof escrito) - i).endsWith(anio);
}

QString PeriodoDelArchivo::Texto() const {
    // Month padded to two digits, with "..." before a year of fewer than four digits: mes 3 with
    // "015" gives "03/...015", and with "2015" gives "03/2015".
    return QStringLiteral("%1/").arg(mes, 2, 10, QLatin1Char('0')) +
           (anio.size() < 4 ? QStringLiteral("...") : QString()) + anio;
}

namespace {
// Year, month and day of eight digits YYYYMMDD, whether or not they make a date.
bool ochoDigitos(QByteArrayView bytes, int& anio, int& mes, int& dia) {
    // Any other length or a non-digit fails and leaves the outputs untouched.
    if (bytes.size() != 8 || !SoloDigitos(bytes)) return false;
    const auto numero = [&bytes](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i) n = n * 10 + (bytes.at(i) - '0');
        return n;
    };
    // "20150331" gives 2015, 3 and 31.
    anio = numero(0, 4), mes = numero(4, 2), dia = numero(6, 2);
    return true;
}
}  // namespace

QDate FechaDeOchoDigitos(QByteArrayView bytes) {
    int anio = 0, mes = 0, dia = 0;
    // Eight digits that are no date, such as 20150230, give a null QDate.
    return ochoDigitos(bytes, anio, mes, dia) && QDate::isValid(anio, mes, dia) ? QDate(anio, mes, dia) : QDate();
}

bool FechaValida(QByteArrayView bytes, int& anio, int& mes) {
    int dia = 0;
    // anio and mes are filled whenever the bytes are eight digits, even when the date is not
    // valid, so callers should use them only on true.
    return ochoDigitos(bytes, anio, mes, dia) && QDate::isValid(anio, mes, dia);
}

bool SoloDigitos(QByteArrayView bytes) {
    using namespace ocho_bytes;
    // Tests a word of eight packed bytes against the '0'..'9' range.
    const auto digitos = [](quint64 x) { return !AlgunoMenor(x, '0') && !AlgunoMayor(x, '9'); };
    const qsizetype n = bytes.size();
    if (n >= 8) return base::CadaOchoYLosUltimos(n, [&](qsizetype i) { return digitos(Palabra(bytes.data() + i)); });
    for (qsizetype i = 0; i < n; ++i)
        if (bytes[i] < '0' || bytes[i] > '9') return false;
    // Empty input counts as not digits, so an empty numeric field fails.
    return n > 0;
}

// The mask is two bytes shorter than the layout, so it lines up with a line read without its CR
// LF.
DigitosDelDiseno::DigitosDelDiseno(const base::DisenoDeRegistro& diseno) {
    if (diseno.Largo() <= 2) return;
    QByteArray mascara(diseno.Largo() - 2, '\0');
    for (const base::CampoDeDiseno& c : diseno.Campos()) {
        if (c.clase != base::ClaseDeCampo::Digitos && c.clase != base::ClaseDeCampo::Importe) continue;
        // Posicion counts from 1, so desde is the field's 0-based offset. A field with no
        // position, or one that runs past the mask, also leaves the mask empty.
        const int desde = diseno.Posicion(c.nombre) - 1;
        // an empty field is never all digits: no mask then, every field looked at
        if (c.ancho <= 0 || desde < 0 || desde + c.ancho > mascara.size()) return;
        std::memset(mascara.data() + desde, 0xFF, static_cast<size_t>(c.ancho));
    }
    // Assigned only once every numeric field has fit inside the mask.
    mascara_ = mascara;
}

bool DigitosDelDiseno::Todos(QByteArrayView linea) const {
    using namespace ocho_bytes;
    const qsizetype n = mascara_.size();
    if (n == 0 || linea.size() != n) return false;
    // Per byte, without carries between bytes: its high half must be 3 and its low
    // half below 10 (adding 6 to it must not reach 16).
    const auto noDigitos = [](quint64 x) {
        constexpr quint64 kAltas = 0xF0F0F0F0F0F0F0F0ULL, kBajas = 0x0F0F0F0F0F0F0F0FULL;
        // Example bytes: '7' (0x37) gives 0 in both halves. ':' (0x3A) sets the low-half flag,
        // since 0xA + 6 = 0x10. 'A' (0x41) sets the high-half flag, since 0x40 ^ 0x30 = 0x70. The
        // largest low half, 0xF + 6 = 0x15, stays inside its byte.
        const quint64 alta = (x & kAltas) ^ (kUnos * 0x30);
        const quint64 baja = ((x & kBajas) + kUnos * 6) & (kUnos * 0x10);
        return alta | baja;
    };
    const auto bien = [&](qsizetype i) {
        // ANDing with the mask word drops the flags of bytes outside numeric fields, so text
        // fields may hold anything.
        return (noDigitos(Palabra(linea.data() + i)) & Palabra(mascara_.constData() + i)) == 0;
    };
    // No eight-byte word fits in a line this short, so each byte is checked with its mask byte.
    if (n < 8) {
        for (qsizetype i = 0; i < n; ++i)
            if (mascara_[i] && (linea[i] < '0' || linea[i] > '9')) return false;
        return true;
    }
    return base::CadaOchoYLosUltimos(n, bien);
}

std::optional<qint64> Centavos(QByteArrayView bytes) {
    // The 18-digit limit keeps the value inside qint64, since 10^18 - 1 is below its maximum.
    // Empty input gives nullopt.
    if (bytes.isEmpty() || bytes.size() > 18) return std::nullopt;
    qint64 n = 0;
    for (const char c : bytes) {
        // Bytes below '0' wrap to values above 9 as unsigned char ('/' gives 255), so one
        // comparison rejects both ends. "0001234" gives 1234 hundredths.
        const auto digito = static_cast<unsigned char>(c - '0');
        if (digito > 9) return std::nullopt;
        n = n * 10 + digito;
    }
    return n;
}

QString TextoDeCentavos(qint64 centavos) {
    const QString signo = centavos < 0 ? QStringLiteral("-") : QString();
    const qint64 a = centavos < 0 ? -centavos : centavos;
    // -1234 gives "-12,34", and 5 gives "0,05".
    return signo + QString::number(a / 100) + QStringLiteral(",") +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString SinCerosALaIzquierda(QByteArrayView bytes) {
    // Bytes that are not all digits are shown through Visible instead.
    if (!SoloDigitos(bytes)) return Visible(bytes);
    QByteArrayView s = bytes;
    while (s.size() > 1 && s.startsWith('0')) s = s.sliced(1);
    // At least one digit is kept, so "000" gives "0".
    return QString::fromLatin1(s);
}

PeriodoDelArchivo PeriodoDelNombre(const QRegularExpression& patron, const QString& nombre) {
    const auto m = patron.match(nombre);
    PeriodoDelArchivo p;
    // With no match, mes is 0 and anio is empty, so Conocido() is false and RevisarClase skips the
    // period check.
    if (!m.hasMatch()) return p;
    p.mes = periodo::NumeroDeMes(m.captured(1)).toInt();
    p.anio = m.captured(2);
    return p;
}

namespace {
// A code of up to seven bytes as one number (its bytes and its length), to be found
// among a table's codes with a few comparisons of numbers.
std::optional<quint64> claveDeCodigo(QByteArrayView bytes) {
    if (bytes.size() > 7) return std::nullopt;
    // The length goes in the top byte and the bytes in the low seven, so a code differs from the
    // same code with trailing zero bytes. For example, "01" packs '0' in the lowest byte, '1'
    // above it, and 2 in the top byte.
    quint64 k = static_cast<quint64>(bytes.size()) << 56;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        k |= static_cast<quint64>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return k;
}

// A table's codes as the file writes them. They are plain ASCII, so a field's bytes are
// one of them exactly when their text in the code page is.
struct CodigosDeTabla {
    std::vector<quint64> cortos;  // sorted
    QSet<QByteArray> largos;      // any longer one
    bool Contiene(QByteArrayView bytes) const {
        // Short codes are found by binary search on the packed numbers; longer ones through the
        // hash set.
        if (const auto k = claveDeCodigo(bytes)) return std::binary_search(cortos.begin(), cortos.end(), *k);
        return largos.contains(QByteArray::fromRawData(bytes.data(), bytes.size()));
    }
};

const CodigosDeTabla& codigosDe(const base::TablaDeCodigos& tabla) {
    // Each thread keeps the few tables it has asked for, found without a lock.
    thread_local std::vector<std::pair<const base::TablaDeCodigos*, std::unique_ptr<CodigosDeTabla>>> vistas;
    for (const auto& [t, codigos] : vistas)
        if (t == &tabla) return *codigos;
    auto codigos = std::make_unique<CodigosDeTabla>();
    for (const char* c : tabla.codigos) {
        if (const auto k = claveDeCodigo(c))
            codigos->cortos.push_back(*k);
        else
            codigos->largos.insert(QByteArray(c));
    }
    // binary_search in Contiene needs the sorted order.
    std::sort(codigos->cortos.begin(), codigos->cortos.end());
    vistas.emplace_back(&tabla, std::move(codigos));
    return *vistas.back().second;
}
}  // namespace

std::optional<Falta> RevisarClase(const base::CampoDeDiseno& campo, QByteArrayView bytes,
                                  const PeriodoDelArchivo& periodo) {
    using base::ClaseDeCampo;
    // Digits and amounts fail on any non-digit or when empty. A date must first be valid, and then
    // fall in the file's period. Text and line-end fields are not checked here.
    switch (campo.clase) {
    case ClaseDeCampo::Digitos:
    case ClaseDeCampo::Importe:
        if (!SoloDigitos(bytes))
            return Falta{QStringLiteral("el campo es numérico y tiene caracteres que no son dígitos"),
                         QStringLiteral("el dato del comprobante que da este campo")};
        return std::nullopt;
    case ClaseDeCampo::Fecha: {
        int anio = 0, mes = 0;
        if (!FechaValida(bytes, anio, mes))
            return Falta{QStringLiteral("la fecha no es válida (AAAAMMDD)"),
                         QStringLiteral("la fecha del comprobante")};
        // The period is checked only when the file's name states one.
        if (periodo.Conocido() && !periodo.Contiene(anio, mes))
            return Falta{
                QStringLiteral("la fecha está fuera del período del archivo (") + periodo.Texto() + QStringLiteral(")"),
                QStringLiteral("la fecha del comprobante, o genere el archivo del mes que corresponde")};
        return std::nullopt;
    }
    case ClaseDeCampo::Codigo:
        // A code field whose layout names no table always passes.
        if (campo.tabla && !codigosDe(*campo.tabla).Contiene(bytes))
            return Falta{QStringLiteral("el código no está en la ") + QString::fromUtf8(campo.tabla->nombre),
                         QString()};
        return std::nullopt;
    case ClaseDeCampo::Texto:
    case ClaseDeCampo::FinDeLinea:
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace verificacion
