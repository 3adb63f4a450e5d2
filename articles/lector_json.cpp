// The reader works on a position into the text that each step advances: skip, value,
// object, array, key, string, number, literal. Every step checks the position against
// the text's end before it looks at a character.
#include "articles/lector_json.h"

#include "articles/cstring_builder.h"
#include "base/numeros.h"

namespace {

bool esBlanco(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ');
}

int valorHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

class Lector {
  public:
    explicit Lector(const QString& t) : t_(t), n_(t.size()) {}

    ValorJson leer() {
        saltar();
        if (pos_ >= n_) return ValorJson();
        if (t_[pos_] == QLatin1Char('{')) return objeto();
        if (t_[pos_] == QLatin1Char('[')) return arreglo();
        return ValorJson();
    }

  private:
    QChar en(qsizetype i) const { return i < n_ ? t_[i] : QChar(); }

    void saltar() {
        while (pos_ < n_) {
            const QChar c = t_[pos_];
            if (esBlanco(c) || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('*')) {
                ++pos_;
            } else if (c == QLatin1Char('/') && en(pos_ + 1) == QLatin1Char('/')) {
                pos_ += 2;
                while (pos_ < n_ && t_[pos_] != QLatin1Char('\r') && t_[pos_] != QLatin1Char('\n')) ++pos_;
            } else if (c == QLatin1Char('/') && en(pos_ + 1) == QLatin1Char('*')) {
                const qsizetype fin = t_.indexOf(QLatin1String("*/"), pos_ + 2);
                pos_ = fin < 0 ? n_ : fin + 2;
            } else if (c == QLatin1Char('/')) {
                ++pos_;
            } else {
                return;
            }
        }
    }

    // One value; false when it could not be read (a number that does not convert, or
    // nesting beyond the limit).
    bool valor(ValorJson& v) {
        saltar();
        const QChar c = en(pos_);
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            if (profundidad_ >= kProfundidadMaximaJson) detenido_ = true;
            if (detenido_) return false;
            v = c == QLatin1Char('{') ? objeto() : arreglo();
            return true;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            v = ValorJson::Texto(texto());
        else if (c == QLatin1Char('t') || c == QLatin1Char('f'))
            v = booleano();
        else if (c == QLatin1Char('n'))
            v = nulo();
        else
            return numero(v);
        return true;
    }

    ValorJson objeto() {
        auto dic = std::make_shared<DiccionarioJson>();
        ++profundidad_;
        ++pos_;  // "{"
        for (;;) {
            saltar();
            if (en(pos_) == QLatin1Char('}')) {
                ++pos_;
                break;
            }
            if (en(pos_) == QLatin1Char(',')) {
                ++pos_;
                saltar();
            }
            if (pos_ >= n_) break;  // the closing "}" is missing
            const QString k = clave();
            ValorJson v;
            if (!valor(v) || detenido_ || !dic->Add(k, std::move(v))) break;
        }
        --profundidad_;
        return ValorJson::DeDiccionario(dic);
    }

    ValorJson arreglo() {
        auto lista = std::make_shared<ListaJson>();
        ++profundidad_;
        ++pos_;  // "["
        for (;;) {
            saltar();
            if (en(pos_) == QLatin1Char(']')) {
                ++pos_;
                break;
            }
            if (en(pos_) == QLatin1Char(',')) {
                ++pos_;
                saltar();
            }
            if (pos_ >= n_) break;  // the closing "]" is missing
            const qsizetype inicio = pos_;
            ValorJson v;
            // A literal that is not one ("tx", "nil") gives its value without advancing:
            // taking it would repeat it for ever, so it ends the list instead.
            if (!valor(v) || detenido_ || pos_ == inicio) break;
            lista->Add(std::move(v));
        }
        --profundidad_;
        return ValorJson::DeLista(lista);
    }

    // Characters up to a ":" outside quotes (consumed). A quote opens a quoted part that
    // the same quote closes; after it the key ends, with the ":" consumed when it comes
    // next. Blanks, tabs and line ends are dropped everywhere.
    QString clave() {
        saltar();
        QString k;
        QChar comilla;
        while (pos_ < n_) {
            const QChar c = t_[pos_];
            if (comilla.isNull()) {
                if (c == QLatin1Char(':')) {
                    ++pos_;
                    return k;
                }
                if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    comilla = c;
                    ++pos_;
                    continue;
                }
            } else if (c == comilla) {
                ++pos_;
                saltar();
                if (en(pos_) == QLatin1Char(':')) ++pos_;
                return k;
            }
            if (!esBlanco(c)) k.append(c);
            ++pos_;
        }
        return k;
    }

    // The position is on the opening quote; only the same quote closes the string. A
    // string without its closing quote runs to the end of the text.
    QString texto() {
        const QChar comilla = t_[pos_++];
        cStringBuilder sb;
        while (pos_ < n_) {
            qsizetype j = pos_;
            while (j < n_ && t_[j] != comilla && t_[j] != QLatin1Char('\\')) ++j;
            sb.Append(QStringView(t_).mid(pos_, j - pos_));
            pos_ = j;
            if (pos_ >= n_) break;
            if (t_[pos_] == comilla) {
                ++pos_;
                break;
            }
            ++pos_;  // the backslash
            if (pos_ >= n_) break;
            const QChar e = t_[pos_++];
            switch (e.unicode()) {
            case 'b':
                sb.Append(QChar(0x08));
                break;
            case 'f':
                sb.Append(QChar(0x0C));
                break;
            case 'n':
                sb.Append(QChar(0x0A));
                break;
            case 'r':
                sb.Append(QChar(0x0D));
                break;
            case 't':
                sb.Append(QChar(0x09));
                break;
            case 'u': {
                // Four hexadecimal digits give the character of that code; otherwise
                // the "u" is ordinary text, as after any other backslash.
                int codigo = 0;
                bool hex = pos_ + 4 <= n_;
                for (qsizetype i = 0; hex && i < 4; ++i) {
                    const int d = valorHex(t_[pos_ + i]);
                    hex = d >= 0;
                    codigo = codigo * 16 + d;
                }
                if (hex) {
                    sb.Append(QChar(char16_t(codigo)));
                    pos_ += 4;
                } else {
                    sb.Append(e);
                }
                break;
            }
            default:
                sb.Append(e);
                break;  // \" \\ \/ \' and any other: the character itself
            }
        }
        return sb.toString();
    }

    ValorJson booleano() {
        if (QStringView(t_).mid(pos_, 4) == QLatin1String("true")) {
            pos_ += 4;
            return ValorJson::Booleano(true);
        }
        if (QStringView(t_).mid(pos_, 5) == QLatin1String("false")) {
            pos_ += 5;
            return ValorJson::Booleano(false);
        }
        return ValorJson::Booleano(false);
    }

    ValorJson nulo() {
        if (QStringView(t_).mid(pos_, 4) == QLatin1String("null")) {
            pos_ += 4;
            return ValorJson::Nulo();
        }
        return ValorJson();
    }

    // Characters among "+-0123456789.eE", converted at the first other one (which is
    // not consumed). When the text ends while collecting, the value is empty.
    bool numero(ValorJson& v) {
        static const QString kCifras = QStringLiteral("+-0123456789.eE");
        const qsizetype inicio = pos_;
        while (pos_ < n_ && kCifras.contains(t_[pos_])) ++pos_;
        if (pos_ >= n_) {
            v = ValorJson();
            return true;
        }
        double d = 0;
        if (!base::LeerNumeroRegional(t_.mid(inicio, pos_ - inicio), d)) return false;
        v = ValorJson::Numero(d);
        return true;
    }

    const QString& t_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    int profundidad_ = 0;
    bool detenido_ = false;  // nesting went beyond the limit: every container ends
};

}  // namespace

ValorJson ReadJson(const QString& texto) { return Lector(texto).leer(); }
