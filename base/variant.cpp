// The suite's dynamic value and its conversions. Numeric text converts with the
// regional marks, CLng/CInt round halves to even and raise error 6 out of range,
// Null raises error 94, text that is not what was asked raises error 13.
#include "base/variant.h"
#include "base/error.h"
#include "base/fechas.h"
#include "base/moneda.h"
#include "base/numeros.h"
#include "base/redondeo.h"
#include "base/regional.h"
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace base {

namespace {
[[noreturn]] void errorNull() { Lanzar(err::UsoNoValidoDeNull); }
[[noreturn]] void errorTipos() { Lanzar(err::TiposNoCoinciden); }
[[noreturn]] void errorDesborde() { Lanzar(err::Desbordamiento); }

double textoANumero(const QString& s) {
    double v = 0.0;
    if (!LeerNumeroRegional(s, v)) errorTipos();
    return v;
}

qint64 redondearEntero(double v, double minimo, double maximo) {
    if (!std::isfinite(v)) errorDesborde();
    double r = std::nearbyint(v);  // the default rounding mode: halves to even
    if (r < minimo || r > maximo) errorDesborde();
    return static_cast<qint64>(r);
}
}  // namespace

// ---- construction ----

Variant::Variant(bool b) : type_(Type::Boolean), i_(b ? -1 : 0) {}
Variant::Variant(int v) : type_(Type::Long), i_(v) {}
Variant::Variant(long v) : Variant(static_cast<long long>(v)) {}
Variant::Variant(long long v) {
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
        type_ = Type::Long;
        i_ = v;
    } else {
        type_ = Type::Double;
        d_ = static_cast<double>(v);
    }
}
Variant::Variant(unsigned int v) : Variant(static_cast<long long>(v)) {}
Variant::Variant(unsigned long v) : Variant(static_cast<unsigned long long>(v)) {}
Variant::Variant(unsigned long long v) {
    if (v <= static_cast<unsigned long long>(std::numeric_limits<qint32>::max())) {
        type_ = Type::Long;
        i_ = static_cast<qint64>(v);
    } else {
        type_ = Type::Double;
        d_ = static_cast<double>(v);
    }
}
Variant::Variant(double v) : type_(Type::Double), d_(v) {}
Variant::Variant(const QString& s) : type_(Type::String), s_(s) {}
Variant::Variant(const char* s) : type_(Type::String), s_(QString::fromUtf8(s ? s : "")) {}
Variant::Variant(const QDateTime& d) : type_(d.isValid() ? Type::Date : Type::Null), t_(d) {}
Variant::Variant(const QDate& d) : Variant(d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime()) {}

Variant Variant::Null() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}

Variant Variant::Integer(int16_t v) {
    Variant r;
    r.type_ = Type::Integer;
    r.i_ = v;
    return r;
}

Variant Variant::Currency(qint64 tenThousandths) {
    Variant r;
    r.type_ = Type::Currency;
    r.i_ = tenThousandths;
    return r;
}

bool Variant::isNumeric() const {
    switch (type_) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Long:
    case Type::Double:
    case Type::Currency:
        return true;
    default:
        return false;
    }
}

// ---- conversions ----

QString Variant::toString() const {
    switch (type_) {
    case Type::Empty:
        return QString();
    case Type::Null:
        errorNull();
    case Type::Boolean:
        return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer:
    case Type::Long:
        return QString::number(i_);
    case Type::Double:
        return TextoGeneral(d_);
    case Type::Currency: {
        // Up to four decimals, trailing zeros dropped.
        QString r = QString::number(i_ < 0 ? -(i_ / 10000) : i_ / 10000);
        qint64 frac = i_ % 10000;
        if (frac < 0) frac = -frac;
        if (i_ < 0) r.prepend(QLatin1Char('-'));
        if (frac) {
            QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
            while (f.endsWith(QLatin1Char('0'))) f.chop(1);
            r += Regional::actual().decimal + f;
        }
        return r;
    }
    case Type::Date:
        return TextoFecha(t_);
    case Type::String:
        return s_;
    }
    return QString();
}

double Variant::toDouble() const {
    switch (type_) {
    case Type::Empty:
        return 0.0;
    case Type::Null:
        errorNull();
    case Type::Boolean:
    case Type::Integer:
    case Type::Long:
        return static_cast<double>(i_);
    case Type::Currency:
        return static_cast<double>(i_) / 10000.0;
    case Type::Double:
        return d_;
    case Type::Date:
        return SerieDeFecha(t_);
    case Type::String:
        return textoANumero(s_);
    }
    return 0.0;
}

qint32 Variant::toLong() const {
    if (type_ == Type::Boolean || type_ == Type::Integer || type_ == Type::Long) {
        if (i_ < std::numeric_limits<qint32>::min() || i_ > std::numeric_limits<qint32>::max()) errorDesborde();
        return static_cast<qint32>(i_);
    }
    return static_cast<qint32>(
        redondearEntero(toDouble(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

int16_t Variant::toInteger() const {
    return static_cast<int16_t>(
        redondearEntero(toDouble(), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

bool Variant::toBool() const {
    switch (type_) {
    case Type::Empty:
        return false;
    case Type::Null:
        errorNull();
    case Type::String: {
        const QString t = s_.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("falso"), Qt::CaseInsensitive) == 0)
            return false;
        return textoANumero(t) != 0.0;
    }
    default:
        return toDouble() != 0.0;
    }
}

QDateTime Variant::toDate() const {
    switch (type_) {
    case Type::Null:
        errorNull();
    case Type::Date:
        return t_;
    case Type::String: {
        QDateTime t;
        if (LeerFecha(s_, t)) return t;
        double v = 0.0;
        if (LeerNumeroRegional(s_, v)) return FechaDeSerie(v);
        errorTipos();
    }
    default:
        return FechaDeSerie(toDouble());
    }
}

qint64 Variant::toCurrency() const {
    switch (type_) {
    case Type::Currency:
        return i_;
    case Type::Boolean:
    case Type::Integer:
    case Type::Long:
        return i_ * 10000;
    case Type::Empty:
        return 0;
    case Type::Null:
        errorNull();
    case Type::String: {
        // Decimal text straight to ten thousandths: no digit lost on the way.
        std::string ascii;
        qint64 r = 0;
        if (!NumeroRegionalEnAscii(s_, ascii) || !MonedaDeDecimal(ascii, r)) errorTipos();
        return r;
    }
    case Type::Double:
        return MonedaDeDoble(d_);
    default:
        return MonedaDeDoble(toDouble());
    }
}

bool Variant::operator==(const Variant& o) const {
    if (type_ == o.type_) {
        switch (type_) {
        case Type::Empty:
        case Type::Null:
            return true;
        case Type::Double:
            return d_ == o.d_;
        case Type::String:
            return s_ == o.s_;
        case Type::Date:
            return t_ == o.t_;
        default:
            return i_ == o.i_;
        }
    }
    if (isNumeric() && o.isNumeric()) {
        if (type_ == Type::Currency || o.type_ == Type::Currency) return toCurrency() == o.toCurrency();
        return toDouble() == o.toDouble();
    }
    return false;
}

}  // namespace base
