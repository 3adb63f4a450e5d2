// The tokenizer of the dialect translation and its navigation helpers.
#include "ado/dialecto/tokens.h"

namespace ado::dialecto::tokens {

namespace {

// Letters, '_', '@' and '#' can start a word, so "@total" and "#temp" each come out as one
// Palabra.
bool esInicioDePalabra(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}
// Digits and '$' may continue a word but never start one: "x1$" is one word, while "1x" begins
// with a Numero.
bool esDePalabra(QChar c) { return esInicioDePalabra(c) || c.isDigit() || c == QLatin1Char('$'); }

}  // namespace

void Recorrer(const QString& s, const std::function<void(T, int, int)>& alToken) {
    const int n = static_cast<int>(s.size());
    int i = 0;
    // Each branch leaves j at the end of its token and j starts at i + 1, so every pass takes at
    // least one character and the walk always ends.
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        T tipo;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace()) ++j;
            tipo = T::Blanco;
        } else if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            while (j < n && s[j] != QLatin1Char('\n') && s[j] != QLatin1Char('\r')) ++j;
            tipo = T::Comentario;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            const int cierre = static_cast<int>(s.indexOf(QLatin1String("*/"), j + 1));
            j = cierre < 0 ? n : cierre + 2;
            tipo = T::Comentario;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('[') || c == QLatin1Char('"')) {
            // to the closing mark; a doubled closing mark stands for itself
            const QChar cierre = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            while (j < n) {
                if (s[j] == cierre) {
                    // A doubled closing mark stays inside the token: in 'it''s' the two quotes are
                    // skipped together, and only the last quote ends the literal. An unclosed
                    // literal or name runs to the end of the text.
                    if (j + 1 < n && s[j + 1] == cierre) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            tipo = c == QLatin1Char('\'') ? T::Cadena : T::Nombre;
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < n && s[j].isDigit())) {
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
                // The exponent is taken only when a digit follows 'e' and its optional sign: "1e5"
                // is one Numero, while "1e" gives the Numero "1" and then the Palabra "e".
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit()) ++j;
                }
            }
            tipo = T::Numero;
        } else if (esInicioDePalabra(c)) {
            while (j < n && esDePalabra(s[j])) ++j;
            tipo = T::Palabra;
        } else {
            static const char* const dobles[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||"};
            // Listed two-character operators become one Simbolo; any other character is a Simbolo
            // of its own.
            for (const char* d : dobles)
                if (j < n && c == QLatin1Char(d[0]) && s[j] == QLatin1Char(d[1])) ++j;
            tipo = T::Simbolo;
        }
        alToken(tipo, i, j);
        i = j;
    }
}

V tokenizar(const QString& s) {
    V v;
    Recorrer(s, [&](T tipo, int desde, int hasta) {
        // Every token except a bracketed name is copied as it stands, so an existing "quoted" name
        // keeps its quotes.
        if (tipo != T::Nombre || s[desde] != QLatin1Char('[')) {
            v.push_back(Tk{tipo, s.mid(desde, hasta - desde), false, {}});
            return;
        }
        // [name] -> "name": "]]" inside stands for "]", a '"' is doubled
        QString nombre;
        // Converts [a]]b] to "a]b" and [x"y] to "x""y". The loop stops at the first single ']', so
        // the closing bracket is dropped.
        for (int k = desde + 1; k < hasta; ++k) {
            if (s[k] == QLatin1Char(']')) {
                if (k + 1 < hasta && s[k + 1] == QLatin1Char(']')) {
                    nombre += QLatin1Char(']');
                    ++k;
                    continue;
                }
                break;
            }
            nombre += s[k];
        }
        nombre.replace(QLatin1Char('"'), QLatin1String("\"\""));
        v.push_back(Tk{T::Nombre, QLatin1Char('"') + nombre + QLatin1Char('"'), false, {}});
    });
    // N'text' is a text literal for SQLite. A literal right before the prefix keeps a
    // blank in its place: the two literals must not become one ('a'N'b' is not 'a''b').
    for (size_t k = 0; k + 1 < v.size(); ++k)
        if (v[k].tipo == T::Palabra && v[k].texto.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
            v[k + 1].tipo == T::Cadena) {
            v[k].borrado = true;
            if (k > 0 && v[k - 1].tipo == T::Cadena) v[k].sufijo = QStringLiteral(" ");
        }
    return v;
}

bool significativo(const Tk& t) { return !t.borrado && t.tipo != T::Blanco && t.tipo != T::Comentario; }

int sig(const V& v, int i) {
    // Deleted tokens, blanks and comments are skipped. The -1 at either end is what es, simbolo,
    // esNombre and mayus take as "no token".
    for (int j = i + 1; j < static_cast<int>(v.size()); ++j)
        if (significativo(v[j])) return j;
    return -1;
}

int ant(const V& v, int i) {
    for (int j = i - 1; j >= 0; --j)
        if (significativo(v[j])) return j;
    return -1;
}

bool es(const V& v, int i, const char* palabra) {
    // The i >= 0 test lets a caller pass the result of sig or ant straight in.
    return i >= 0 && v[i].tipo == T::Palabra && v[i].texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

bool simbolo(const V& v, int i, const char* s) {
    return i >= 0 && v[i].tipo == T::Simbolo && v[i].texto == QLatin1String(s);
}

bool esNombre(const V& v, int i) { return i >= 0 && (v[i].tipo == T::Palabra || v[i].tipo == T::Nombre); }

QString nombreDe(const Tk& t) {
    // Reverses tokenizar's quoting: "a""b" gives a"b. A Palabra is returned as it stands.
    if (t.tipo == T::Nombre)
        return t.texto.mid(1, t.texto.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.texto;
}

QString mayus(const V& v, int i) { return i >= 0 && v[i].tipo == T::Palabra ? v[i].texto.toUpper() : QString(); }

QString renderizar(const V& v, int desde, int hasta) {
    QString r;
    for (int i = desde; i < hasta; ++i) {
        if (!v[i].borrado) r += v[i].texto;
        // The suffix is written even after a deleted token, so the blank that tokenizar keeps for
        // a dropped N prefix still separates two literals.
        r += v[i].sufijo;
    }
    return r;
}

int cierreDe(const V& v, int i) {
    int prof = 0;
    for (int j = i; j < static_cast<int>(v.size()); ++j) {
        // Only undeleted Simbolo tokens count, so parentheses inside literals, quoted names or
        // comments never change the depth. i is expected to be the '(' itself.
        if (v[j].tipo != T::Simbolo || v[j].borrado) continue;
        if (v[j].texto == QLatin1String("("))
            ++prof;
        else if (v[j].texto == QLatin1String(")") && --prof == 0)
            return j;
    }
    return -1;
}

void borrar(V& v, int desde, int hasta) {  // inclusive; the blanks around the range stay
    for (int k = desde; k <= hasta; ++k) v[k].borrado = true;
}

}  // namespace ado::dialecto::tokens
