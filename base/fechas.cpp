// Dates as the runtime keeps them: day numbers counted from 30/12/1899, the date texts
// the program reads (regional, ISO, a time alone) and the text CStr gives for a date.
// A day number outside 01/01/100 .. 31/12/9999 raises error 6.
#include "base/fechas.h"
#include <QRegularExpression>
#include <cmath>
#include "base/error.h"
#include "base/regional.h"

namespace base {

namespace {
const QDate kDiaCero(1899, 12, 30);
constexpr double kMaxSerie = 2958465.99999;  // 31/12/9999 23:59:59
constexpr double kMinSerie = -657434.0;      // 01/01/100
}  // namespace

double SerieDeFecha(const QDateTime& t) {
    qint64 dias = kDiaCero.daysTo(t.date());
    double frac = t.time().msecsSinceStartOfDay() / 86400000.0;
    return dias >= 0 ? dias + frac : dias - frac;
}

QDateTime FechaDeSerie(double serie) {
    if (!std::isfinite(serie) || serie > kMaxSerie + 1e-6 || serie < kMinSerie - 1.0) Lanzar(err::Desbordamiento);
    double dias = std::trunc(serie);
    qint64 ms = std::llround(std::fabs(serie - dias) * 86400000.0);
    if (ms >= 86400000) {
        ms = 0;
        dias += serie < 0 ? -1 : 1;
    }
    return QDateTime(kDiaCero.addDays(static_cast<qint64>(dias)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

bool LeerFecha(const QString& texto, QDateTime& fecha) {
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.\\d+)?)?)?$"));
    static const QRegularExpression regional(QStringLiteral(
        "^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression hora(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QString s = texto.trimmed();
    int anio = 0, mes = 0, dia = 0, hh = 0, mm = 0, ss = 0;
    auto num = [](const QRegularExpressionMatch& m, int i) {
        return m.captured(i).isEmpty() ? 0 : m.captured(i).toInt();
    };
    QRegularExpressionMatch m;
    if ((m = iso.match(s)).hasMatch()) {
        anio = num(m, 1), mes = num(m, 2), dia = num(m, 3), hh = num(m, 4), mm = num(m, 5), ss = num(m, 6);
    } else if ((m = regional.match(s)).hasMatch()) {
        int a = num(m, 1), b = num(m, 3);
        const bool diaPrimero = Regional::actual().diaPrimero;
        dia = diaPrimero ? a : b;
        mes = diaPrimero ? b : a;
        anio = num(m, 4);
        if (m.captured(4).size() == 2) anio += anio < 30 ? 2000 : 1900;
        hh = num(m, 5), mm = num(m, 6), ss = num(m, 7);
    } else if ((m = hora.match(s)).hasMatch()) {
        anio = 1899, mes = 12, dia = 30, hh = num(m, 1), mm = num(m, 2), ss = num(m, 3);
    } else {
        return false;
    }
    QDate d(anio, mes, dia);
    if (!d.isValid() || hh > 23 || mm > 59 || ss > 59) return false;
    fecha = QDateTime(d, QTime(hh, mm, ss));
    return true;
}

QString TextoFecha(const QDateTime& t) {
    const Regional& reg = Regional::actual();
    const QDate d = t.date();
    const QTime h = t.time();
    const QString horas = QStringLiteral("%1:%2:%3")
                              .arg(h.hour(), 2, 10, QLatin1Char('0'))
                              .arg(h.minute(), 2, 10, QLatin1Char('0'))
                              .arg(h.second(), 2, 10, QLatin1Char('0'));
    const bool medianoche = h.msecsSinceStartOfDay() == 0;
    if (d == kDiaCero && !medianoche) return horas;
    const QString dd = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    QString r = (reg.diaPrimero ? dd : mm) + reg.separadorFecha + (reg.diaPrimero ? mm : dd) + reg.separadorFecha +
                QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    if (!medianoche) r += QLatin1Char(' ') + horas;
    return r;
}

}  // namespace base
