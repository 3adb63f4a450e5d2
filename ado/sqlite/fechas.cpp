// Date texts read day-month-year (the suite's server date order) or ISO.
#include "ado/sqlite/fechas.h"

#include <QDate>
#include <QTime>
#include <cstdio>

namespace ado::sqlite {

namespace {

// A cursor over p[0..n), which need not end in a NUL. Past the end, actual() gives '\0', so every
// separator test there fails.
struct Lector {
    const char* p;
    int n;
    int i = 0;
    bool fin() const { return i >= n; }
    char actual() const { return i < n ? p[i] : '\0'; }
    // Reads up to `max` digits; returns how many were read.
    int digitos(int& valor, int max = 9) {
        // valor is 0 when no digit is read. The default of nine digits keeps the value inside an
        // int.
        valor = 0;
        int k = 0;
        while (i < n && k < max && p[i] >= '0' && p[i] <= '9') {
            valor = valor * 10 + (p[i] - '0');
            ++i;
            ++k;
        }
        return k;
    }
};

// Reads an hour of one or two digits, then exactly two digits for minutes and, when present, for
// seconds. A fraction of up to nine digits is cut down to three: ".5" gives 500, ".25" gives 250,
// and ".1234567" is divided down to 123.
bool leerHora(Lector& l, Momento& m) {
    int h, mi;
    const int ch = l.digitos(h, 2);
    if (ch < 1 || l.actual() != ':') return false;
    ++l.i;
    if (l.digitos(mi, 2) != 2) return false;
    m.hora = h;
    m.minuto = mi;
    if (l.actual() == ':') {
        ++l.i;
        int s;
        if (l.digitos(s, 2) != 2) return false;
        m.segundo = s;
        if (l.actual() == '.') {
            ++l.i;
            int f;
            const int cf = l.digitos(f, 9);
            if (cf < 1) return false;
            while (f >= 1000) f /= 10;
            m.milis = cf == 1 ? f * 100 : (cf == 2 ? f * 10 : f);
        }
    }
    m.conHora = true;
    // Hours, minutes and seconds are range-checked here; the day itself is checked by the caller.
    return m.hora < 24 && m.minuto < 60 && m.segundo < 60;
}

}  // namespace

bool LeerMomento(const char* texto, int largo, Momento& m) {
    // Resets every field, so a failed read leaves no part of a previous result.
    m = Momento();
    int ini = 0, fin = largo;
    while (ini < fin && texto[ini] == ' ') ++ini;
    while (fin > ini && texto[fin - 1] == ' ') --fin;
    Lector l{texto + ini, fin - ini};
    int a;
    const int ca = l.digitos(a);
    if (ca == 0) return false;
    // Eight digits are yyyymmdd only when the text ends or a time follows: "20150331" gives 2015,
    // 3, 31.
    if (ca == 8 && (l.fin() || l.actual() == ' ' || l.actual() == 'T')) {
        m.anio = a / 10000;
        m.mes = a / 100 % 100;
        m.dia = a % 100;
    } else if (ca == 4 && (l.actual() == '-' || l.actual() == '/' || l.actual() == '.')) {
        const char sep = l.actual();
        ++l.i;
        int mes, dia;
        if (l.digitos(mes, 2) < 1 || l.actual() != sep) return false;
        ++l.i;
        if (l.digitos(dia, 2) < 1) return false;
        m.anio = a;
        m.mes = mes;
        m.dia = dia;
    } else if (ca <= 2 && (l.actual() == '/' || l.actual() == '-' || l.actual() == '.')) {
        const char sep = l.actual();
        ++l.i;
        int mes, anio;
        if (l.digitos(mes, 2) < 1 || l.actual() != sep) return false;
        ++l.i;
        const int cy = l.digitos(anio, 4);
        if (cy == 2)
            anio += anio < 50 ? 2000 : 1900;
        else if (cy != 4)
            return false;
        m.anio = anio;
        m.mes = mes;
        m.dia = a;
    } else {
        return false;
    }
    // The time may follow any run of blanks and "T"s, and it must use up the rest of the text.
    if (!l.fin()) {
        if (l.actual() != ' ' && l.actual() != 'T') return false;
        while (l.actual() == ' ' || l.actual() == 'T') ++l.i;
        if (!leerHora(l, m) || !l.fin()) return false;
    }
    // QDate rejects impossible days, so "31/02/2015" is false even though it has the right shape.
    return QDate::isValid(m.anio, m.mes, m.dia);
}

bool LeerMomento(const QString& texto, Momento& m) {
    // Characters outside Latin-1 become bytes that are not digits or separators, so such a text
    // fails to parse.
    const QByteArray b = texto.toLatin1();
    return LeerMomento(b.constData(), static_cast<int>(b.size()), m);
}

// conHora is not compared, so a date alone equals the same day at 00:00:00.000.
int CompararMomentos(const Momento& a, const Momento& b) {
    const int x[] = {a.anio, a.mes, a.dia, a.hora, a.minuto, a.segundo, a.milis};
    const int y[] = {b.anio, b.mes, b.dia, b.hora, b.minuto, b.segundo, b.milis};
    for (int k = 0; k < 7; ++k)
        if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
    return 0;
}

// Milliseconds are left out of the text.
QString TextoIso(const Momento& m, bool conHora) {
    char b[32];
    if (conHora)
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", m.anio, m.mes, m.dia, m.hora, m.minuto, m.segundo);
    else
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", m.anio, m.mes, m.dia);
    return QString::fromLatin1(b);
}

QDateTime AFechaHora(const Momento& m) {
    return QDateTime(QDate(m.anio, m.mes, m.dia), QTime(m.hora, m.minuto, m.segundo, m.milis));
}

Momento DeFechaHora(const QDateTime& t) {
    Momento m;
    m.anio = t.date().year();
    m.mes = t.date().month();
    m.dia = t.date().day();
    m.hora = t.time().hour();
    m.minuto = t.time().minute();
    m.segundo = t.time().second();
    m.milis = t.time().msec();
    m.conHora = true;
    // A Momento built from a QDateTime always counts as carrying a time of day.
    return m;
}

bool EsTextoIso(const QString& texto) {
    const int n = static_cast<int>(texto.size());
    if (n != 10 && n != 19) return false;
    // Each "d" in the pattern stands for a digit; a ten-character text is checked only against the
    // pattern's first ten characters.
    static const char molde[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (molde[i] == 'd' ? !c.isDigit() : c != QLatin1Char(molde[i])) return false;
    }
    Momento m;
    // The shape alone is not enough: "2015-02-30" matches the pattern but LeerMomento refuses it.
    return LeerMomento(texto, m);
}

}  // namespace ado::sqlite
