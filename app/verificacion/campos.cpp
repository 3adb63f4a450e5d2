#include "app/verificacion/campos.h"
#include <QDate>
#include <QMutex>
#include <QSet>
#include <unordered_map>
#include "app/periodo.h"
#include "base/archivos.h"

namespace verificacion {

bool PeriodoDelArchivo::Contiene(int anioFecha, int mesFecha) const {
    return mesFecha == mes && QString::number(anioFecha).endsWith(anio);
}

QString PeriodoDelArchivo::Texto() const {
    return QStringLiteral("%1/").arg(mes, 2, 10, QLatin1Char('0')) +
           (anio.size() < 4 ? QStringLiteral("...") : QString()) + anio;
}

QDate FechaDeOchoDigitos(const QByteArray& bytes) {
    if (bytes.size() != 8 || !SoloDigitos(bytes)) return QDate();
    const auto numero = [&bytes](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i) n = n * 10 + (bytes.at(i) - '0');
        return n;
    };
    const int anio = numero(0, 4), mes = numero(4, 2), dia = numero(6, 2);
    return QDate::isValid(anio, mes, dia) ? QDate(anio, mes, dia) : QDate();
}

bool SoloDigitos(const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    for (char c : bytes)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<qint64> Centavos(const QByteArray& bytes) {
    if (!SoloDigitos(bytes) || bytes.size() > 18) return std::nullopt;
    return bytes.toLongLong();
}

QString TextoDeCentavos(qint64 centavos) {
    const QString signo = centavos < 0 ? QStringLiteral("-") : QString();
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return signo + QString::number(a / 100) + QStringLiteral(",") +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString SinCerosALaIzquierda(const QByteArray& bytes) {
    if (!SoloDigitos(bytes)) return Visible(bytes);
    QByteArray s = bytes;
    while (s.size() > 1 && s.startsWith('0')) s.remove(0, 1);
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
    static std::unordered_map<const base::TablaDeCodigos*, QSet<QByteArray>> porTabla;  // nodes never move
    static QMutex mutex;
    const QMutexLocker bloqueo(&mutex);
    auto [it, nueva] = porTabla.try_emplace(&tabla);
    if (nueva)
        for (const char* c : tabla.codigos) it->second.insert(QByteArray(c));
    return it->second;
}
}  // namespace

std::optional<Falta> RevisarClase(const base::CampoDeDiseno& campo, const QByteArray& bytes,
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
        const QDate fecha = FechaDeOchoDigitos(bytes);
        if (!fecha.isValid())
            return Falta{QStringLiteral("la fecha no es válida (AAAAMMDD)"),
                         QStringLiteral("la fecha del comprobante")};
        if (periodo.Conocido() && !periodo.Contiene(fecha.year(), fecha.month()))
            return Falta{
                QStringLiteral("la fecha está fuera del período del archivo (") + periodo.Texto() + QStringLiteral(")"),
                QStringLiteral("la fecha del comprobante, o genere el archivo del mes que corresponde")};
        return std::nullopt;
    }
    case ClaseDeCampo::Codigo:
        if (campo.tabla && !codigosDe(*campo.tabla).contains(bytes))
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
