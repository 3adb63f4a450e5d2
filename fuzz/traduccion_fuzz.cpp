// libFuzzer entry for both dialect translations (SQLite and PostgreSQL) on the shared
// tokenizer. The input is a statement template and a value: the UTF-8 text up to the
// first \x1f byte is the template, the rest the value; the value's literal goes where the
// template has \x1e (at its end when it has none). The value is placed by the literal
// builder, and so is a stand-in of the same shape (letters, digits and apostrophes where
// the value has them). Invariant: where the stand-in's literal is one token of the
// statement, the value's literal is one token in the same place, and each translation
// gives the same statements with the same tokens, but for that one literal. A value
// can never add a statement or change a token around it.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "ado/dialecto/lotes.h"
#include "ado/dialecto/tokens.h"
#include "ado/odbc/traduccion_postgresql.h"
#include "ado/sqlite/catalogo.h"
#include "ado/sqlite/translate.h"
#include "base/error.h"
#include "base/literal_sql.h"

using namespace ado::dialecto::tokens;

namespace {

[[noreturn]] void falla(const char* que) {
    fprintf(stderr, "invariante roto: %s\n", que);
    std::abort();
}

QString figura(const QString& valor) {
    QString r;
    for (const QChar c : valor)
        r += c.isLetter()             ? QLatin1Char('a')
             : c.isDigit()            ? QLatin1Char('0')
             : c == QLatin1Char('\'') ? c
                                      : QLatin1Char('_');
    return r;
}

// Same tokens but at one place, where `a` has the literal `la` and `b` the literal `lb`.
// The number of places where they hold the literals; -2 when they differ anywhere else.
int comparar(const V& a, const V& b, const QString& la, const QString& lb) {
    if (a.size() != b.size()) return -2;
    int lugares = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].tipo == b[i].tipo && a[i].texto == b[i].texto && a[i].borrado == b[i].borrado) {
            if (a[i].tipo == T::Cadena && a[i].texto == la && la == lb) ++lugares;
            continue;
        }
        if (a[i].tipo != T::Cadena || b[i].tipo != T::Cadena || a[i].texto != la || b[i].texto != lb) return -2;
        ++lugares;
    }
    return lugares;
}

template <class Sentencias, class Texto>
void mismasSentencias(const Sentencias& a, const Sentencias& b, const QString& la, const QString& lb, Texto texto) {
    if (a.size() != b.size()) falla("otro número de sentencias");
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].clase != b[k].clase) falla("otra clase de sentencia");
        if (comparar(tokenizar(texto(a[k])), tokenizar(texto(b[k])), la, lb) < 0) {
            fprintf(stderr, "%s\n%s\n", qPrintable(texto(a[k])), qPrintable(texto(b[k])));
            falla("otros tokens en la traducción");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio) {
    const QString entrada = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(tamanio));
    const qsizetype corte = entrada.indexOf(QChar(0x1f));
    QString plantilla = corte < 0 ? entrada : entrada.left(corte);
    const QString valor = corte < 0 ? QString() : entrada.mid(corte + 1);
    qsizetype lugar = plantilla.indexOf(QChar(0x1e));
    if (lugar < 0) lugar = plantilla.size();
    plantilla.remove(QChar(0x1e));
    const QString antes = plantilla.left(lugar), despues = plantilla.mid(lugar);

    QString lv;
    try {
        lv = LiteralSQL(valor);
    } catch (const base::Error&) {
        if (!valor.contains(QChar(0))) falla("un valor sin NUL rechazado");
        return 0;
    }
    if (valor.contains(QChar(0))) falla("un valor con NUL aceptado");
    const QString lm = LiteralSQL(figura(valor));
    const QString a = antes + lm + despues, b = antes + lv + despues;

    // Only a place in code counts: the stand-in's literal is a token of its own there
    // (not inside a comment, a name or another literal, nor glued to one).
    const V previos = tokenizar(antes), conLiteral = tokenizar(antes + lm), siguientes = tokenizar(lm + despues);
    if (conLiteral.size() != previos.size() + 1 || conLiteral.back().tipo != T::Cadena ||
        conLiteral.back().texto != lm || siguientes.empty() || siguientes.front().tipo != T::Cadena ||
        siguientes.front().texto != lm)
        return 0;
    // there, the literal builder's output is one token in the same place
    if (comparar(tokenizar(a), tokenizar(b), lm, lv) < 1) falla("el literal del valor cambia los tokens del texto");

    if (!ado::dialecto::SegundaSentencia(a).isEmpty() != !ado::dialecto::SegundaSentencia(b).isEmpty())
        falla("el valor agrega una sentencia");

    const ado::sqlite::Catalogo catalogo;
    mismasSentencias(ado::sqlite::Traducir(a, catalogo), ado::sqlite::Traducir(b, catalogo), lm, lv,
                     [](const ado::sqlite::SentenciaTraducida& s) { return s.sql; });
    mismasSentencias(ado::odbc::TraducirPostgreSQL(a), ado::odbc::TraducirPostgreSQL(b), lm, lv,
                     [](const ado::odbc::SentenciaPostgreSQL& s) { return s.sql; });
    return 0;
}
