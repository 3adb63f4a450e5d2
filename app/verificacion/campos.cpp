#include "app/verificacion/campos.h"
#include <QDate>
#include <QSet>
#include <cstdio>
#include <memory>
#include <vector>
#include "app/periodo.h"
#include "app/verificacion/ocho_bytes.h"
#include "base/archivos.h"

namespace verificacion {

bool PeriodoDelArchivo::Contiene(int anioFecha, int mesFecha) const {
    if (mesFecha != mes) return false;
    // The year's digits, right to left, without making a string of them.
    char escrito[16];
    int i = sizeof escrito;
    long long v = anioFecha < 0 ? -static_cast<long long>(anioFecha) : anioFecha;
    do {
        escrito[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (anioFecha < 0) escrito[--i] = '-';
    return QLatin1StringView(escrito + i, static_cast<qsizetype>(sizeof escrito) - i).endsWith(anio);
}

QString PeriodoDelArchivo::Texto() const {
    return QStringLiteral("%1/").arg(mes, 2, 10, QLatin1Char('0')) +
           (anio.size() < 4 ? QStringLiteral("...") : QString()) + anio;
}

namespace {
// Year, month and day of eight digits YYYYMMDD, whether or not they make a date.
bool ochoDigitos(QByteArrayView bytes, int& anio, int& mes, int& dia) {
    if (bytes.size() != 8 || !SoloDigitos(bytes)) return false;
    const auto numero = [&bytes](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i) n = n * 10 + (bytes.at(i) - '0');
        return n;
    };
    anio = numero(0, 4), mes = numero(4, 2), dia = numero(6, 2);
    return true;
}
}  // namespace

QDate FechaDeOchoDigitos(QByteArrayView bytes) {
    int anio = 0, mes = 0, dia = 0;
    return ochoDigitos(bytes, anio, mes, dia) && QDate::isValid(anio, mes, dia) ? QDate(anio, mes, dia) : QDate();
}

bool FechaValida(QByteArrayView bytes, int& anio, int& mes) {
    int dia = 0;
    return ochoDigitos(bytes, anio, mes, dia) && QDate::isValid(anio, mes, dia);
}

bool SoloDigitos(QByteArrayView bytes) {
    using namespace ocho_bytes;
    const auto digitos = [](quint64 x) { return !AlgunoMenor(x, '0') && !AlgunoMayor(x, '9'); };
    const qsizetype n = bytes.size();
    if (n >= 8) {
        // Eight bytes at a time; the last eight, which may overlap the word before, end it.
        if (HastaLaPrimeraSucia(bytes, digitos) < n - n % 8) return false;
        return n % 8 == 0 || digitos(Palabra(bytes.data() + n - 8));
    }
    for (qsizetype i = 0; i < n; ++i)
        if (bytes[i] < '0' || bytes[i] > '9') return false;
    return n > 0;
}

std::optional<qint64> Centavos(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.size() > 18) return std::nullopt;
    qint64 n = 0;
    for (const char c : bytes) {
        const auto digito = static_cast<unsigned char>(c - '0');
        if (digito > 9) return std::nullopt;
        n = n * 10 + digito;
    }
    return n;
}

QString TextoDeCentavos(qint64 centavos) {
    const QString signo = centavos < 0 ? QStringLiteral("-") : QString();
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return signo + QString::number(a / 100) + QStringLiteral(",") +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString SinCerosALaIzquierda(QByteArrayView bytes) {
    if (!SoloDigitos(bytes)) return Visible(bytes);
    QByteArrayView s = bytes;
    while (s.size() > 1 && s.startsWith('0')) s = s.sliced(1);
    return QString::fromLatin1(s);
}

PeriodoDelArchivo PeriodoDelNombre(const QRegularExpression& patron, const QString& nombre) {
    const auto m = patron.match(nombre);
    PeriodoDelArchivo p;
    if (!m.hasMatch()) return p;
    p.mes = periodo::NumeroDeMes(m.captured(1)).toInt();
    p.anio = m.captured(2);
    return p;
}

namespace {
// A table's codes as the file writes them. They are plain ASCII, so a field's bytes are
// one of them exactly when their text in the code page is.
const QSet<QByteArray>& codigosDe(const base::TablaDeCodigos& tabla) {
    // Each thread keeps the few tables it has asked for, found without a lock.
    thread_local std::vector<std::pair<const base::TablaDeCodigos*, std::unique_ptr<QSet<QByteArray>>>> vistas;
    for (const auto& [t, codigos] : vistas)
        if (t == &tabla) return *codigos;
    auto codigos = std::make_unique<QSet<QByteArray>>();
    for (const char* c : tabla.codigos) codigos->insert(QByteArray(c));
    vistas.emplace_back(&tabla, std::move(codigos));
    return *vistas.back().second;
}
}  // namespace

std::optional<Falta> RevisarClase(const base::CampoDeDiseno& campo, QByteArrayView bytes,
                                  const PeriodoDelArchivo& periodo) {
    using base::ClaseDeCampo;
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
        if (periodo.Conocido() && !periodo.Contiene(anio, mes))
            return Falta{
                QStringLiteral("la fecha está fuera del período del archivo (") + periodo.Texto() + QStringLiteral(")"),
                QStringLiteral("la fecha del comprobante, o genere el archivo del mes que corresponde")};
        return std::nullopt;
    }
    case ClaseDeCampo::Codigo:
        if (campo.tabla && !codigosDe(*campo.tabla).contains(QByteArray::fromRawData(bytes.data(), bytes.size())))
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
