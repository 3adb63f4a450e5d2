// Statement templates (see plantillas.h): the skeleton of a statement, where a literal
// may become a parameter, and the template made from a family's second statement.
#include "ado/sqlite/plantillas.h"

#include <QStringView>
#include <algorithm>
#include <atomic>
#include <set>
#include <utility>
#include "ado/dialecto/lotes.h"
#include "ado/dialecto/tokens.h"
#include "ado/sqlite/reescritura.h"

namespace ado::sqlite {

using namespace dialecto::tokens;

namespace {

std::atomic<long> usos{0};

// The text with each text literal as a lone quote, and the literals' places.
struct Esqueleto {
    QString clave;
    std::vector<std::pair<int, int>> literales;  // [desde, hasta) in the text, quotes included
    bool apto = true;                            // every literal closed
};

// Only texts that start with the word SELECT are looked at.
bool empiezaConSelect(const QString& s) {
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (i < n && s[i].isSpace()) ++i;
    if (n - i < 6 || QStringView(s).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0) return false;
    return i + 6 == n || !(s[i + 6].isLetterOrNumber() || s[i + 6] == QLatin1Char('_'));
}

// A literal ends with the quote that closes it (not with a doubled one at the text's end).
bool cerrado(const QString& s, int desde, int hasta) {
    for (int k = desde + 1; k < hasta; ++k) {
        if (s[k] != QLatin1Char('\'')) continue;
        if (k + 1 < hasta && s[k + 1] == QLatin1Char('\'')) {
            ++k;
            continue;
        }
        return k == hasta - 1;
    }
    return false;
}

// The literals are found as the tokenizer finds them (comments and names between
// brackets or double quotes passed over whole, a doubled closing mark inside), without
// making the other tokens: every book of an export's loop comes through here.
Esqueleto esqueletoDe(const QString& s) {
    Esqueleto e;
    e.clave.reserve(s.size());
    const int n = static_cast<int>(s.size());
    const QChar* u = s.constData();
    // From just after an opening mark to just after its closing one (or the end).
    auto cierre = [&](int j, QChar marca) {
        while (j < n) {
            if (u[j] != marca) {
                ++j;
            } else if (j + 1 < n && u[j + 1] == marca) {
                j += 2;
            } else {
                return j + 1;
            }
        }
        return n;
    };
    int copiado = 0;
    int i = 0;
    while (i < n) {
        const QChar c = u[i];
        if (c == QLatin1Char('\'')) {
            const int hasta = cierre(i + 1, c);
            e.apto = e.apto && cerrado(s, i, hasta);
            e.clave.append(QStringView(s).mid(copiado, i - copiado));
            e.clave.append(QLatin1Char('\''));
            copiado = hasta;
            e.literales.emplace_back(i, hasta);
            i = hasta;
        } else if (c == QLatin1Char('[')) {
            i = cierre(i + 1, QLatin1Char(']'));
        } else if (c == QLatin1Char('"')) {
            i = cierre(i + 1, c);
        } else if (c == QLatin1Char('-') && i + 1 < n && u[i + 1] == QLatin1Char('-')) {
            i += 2;
            while (i < n && u[i] != QLatin1Char('\n') && u[i] != QLatin1Char('\r')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && u[i + 1] == QLatin1Char('*')) {
            const auto fin = s.indexOf(QLatin1String("*/"), i + 2);
            i = fin < 0 ? n : static_cast<int>(fin) + 2;
        } else {
            ++i;
        }
    }
    e.clave.append(QStringView(s).mid(copiado));
    return e;
}

QStringView literal(const QString& s, const std::pair<int, int>& lugar) {
    return QStringView(s).mid(lugar.first, lugar.second - lugar.first);
}

// The value of a literal: its content with doubled quotes made single.
QByteArray valorDe(QStringView literal) {
    return literal.mid(1, literal.size() - 2).toString().replace(QLatin1String("''"), QLatin1String("'")).toUtf8();
}

bool esComparacion(const V& v, int i) {
    static const std::set<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
    return i >= 0 && v[i].tipo == T::Simbolo && ops.count(v[i].texto);
}

// The literal at i is a value compared: an operand of a comparison, a LIKE pattern, a
// BETWEEN bound, an item of an IN list (`abre`: the '(' around it, -1 when none).
bool esOperando(const V& v, int i, int abre) {
    const int p = ant(v, i), q = sig(v, i);
    if (esComparacion(v, p) || esComparacion(v, q) || es(v, p, "LIKE") || es(v, p, "BETWEEN")) return true;
    if (es(v, p, "AND")) {
        const int a = ant(v, p);
        if (a >= 0 && v[a].tipo == T::Cadena && es(v, ant(v, a), "BETWEEN")) return true;
    }
    return abre >= 0 && (simbolo(v, p, "(") || simbolo(v, p, ",")) && (simbolo(v, q, ",") || simbolo(v, q, ")")) &&
           es(v, ant(v, abre), "IN");
}

// Which tokens of a statement are literals that may become parameters: values compared
// in a WHERE, ON or HAVING clause whose enclosing queries hold them in FROM or in their
// own conditions (never in result columns, ORDER/GROUP BY, TOP or LIMIT).
std::vector<bool> alzables(const V& v) {
    enum class Clausula { Otra, Columnas, Origen, Condicion, Orden };
    struct Nivel {
        Clausula clausula;
        bool abierto;  // every enclosing level is an origin or a condition
        int abre;      // its '(' (-1 at the top)
    };
    std::vector<bool> r(v.size(), false);
    std::vector<Nivel> pila{{Clausula::Otra, true, -1}};
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        if (!significativo(v[i])) continue;
        Nivel& nivel = pila.back();
        if (simbolo(v, i, "(")) {
            const bool abierto =
                nivel.abierto && (nivel.clausula == Clausula::Origen || nivel.clausula == Clausula::Condicion);
            pila.push_back({nivel.clausula, abierto, i});
            continue;
        }
        if (simbolo(v, i, ")")) {
            if (pila.size() > 1) pila.pop_back();
            continue;
        }
        const QString u = mayus(v, i);
        if (!u.isEmpty()) {
            if (u == QLatin1String("SELECT"))
                nivel.clausula = Clausula::Columnas;
            else if (u == QLatin1String("FROM") || u == QLatin1String("JOIN"))
                nivel.clausula = Clausula::Origen;
            else if (u == QLatin1String("WHERE") || u == QLatin1String("ON") || u == QLatin1String("HAVING"))
                nivel.clausula = Clausula::Condicion;
            else if (u == QLatin1String("GROUP") || u == QLatin1String("ORDER"))
                nivel.clausula = Clausula::Orden;
            else if (u == QLatin1String("TOP") || u == QLatin1String("LIMIT") || u == QLatin1String("OFFSET") ||
                     u == QLatin1String("UNION") || u == QLatin1String("EXCEPT") || u == QLatin1String("INTERSECT") ||
                     u == QLatin1String("FOR") || u == QLatin1String("WINDOW"))
                nivel.clausula = Clausula::Otra;
            continue;
        }
        if (v[i].tipo == T::Cadena && nivel.clausula == Clausula::Condicion && nivel.abierto)
            r[i] = esOperando(v, i, nivel.abre);
    }
    return r;
}

QString unir(const std::vector<QString>& piezas, const std::vector<QString>& entre) {
    QString r = piezas[0];
    for (size_t j = 0; j < entre.size(); ++j) r += entre[j] + piezas[j + 1];
    return r;
}

}  // namespace

long UsosDePlantillas() { return usos.load(); }

void Plantillas::AnotarUso() { ++usos; }

std::optional<Plantillas::Uso> Plantillas::Para(const QString& tsql, const Catalogo& catalogo,
                                                Traducciones& traducciones) {
    if (!empiezaConSelect(tsql)) return std::nullopt;
    const Esqueleto e = esqueletoDe(tsql);
    if (!e.apto || e.literales.empty()) return std::nullopt;
    auto familia = familias_.find(e.clave);
    if (familia == familias_.end()) {
        if (familias_.size() >= kFamilias) familias_.clear();
        Familia nueva{tsql, {}, 0, {}};
        for (const auto& lugar : e.literales) nueva.primeros.push_back(literal(tsql, lugar).toString());
        familias_.insert(e.clave, nueva);
        return std::nullopt;
    }
    Familia& f = *familia;

    const size_t n = e.literales.size();
    std::vector<int> formas(n, -1);  // computed when a template asks
    auto forma = [&](size_t k) {
        if (formas[k] < 0) formas[k] = FormaDeLiteral(literal(tsql, e.literales[k]).toString());
        return formas[k];
    };
    auto usar = [&](const Plantilla& p) {
        Uso uso{p.texto, {}};
        for (size_t k = 0; k < n; ++k)
            if (p.literales[k].alzado) uso.valores.push_back(valorDe(literal(tsql, e.literales[k])));
        return uso;
    };
    for (const Plantilla& p : f.plantillas) {
        bool coincide = true;
        for (size_t k = 0; k < n && coincide; ++k) {
            const Literal& l = p.literales[k];
            coincide = l.alzado ? forma(k) == l.forma : literal(tsql, e.literales[k]) == l.texto;
        }
        if (coincide) return usar(p);
    }
    if (f.fallos >= kFallosPorFamilia) return std::nullopt;
    bool otra = false;  // the first statement again is no reason for a template
    for (size_t k = 0; k < n && !otra; ++k) otra = literal(tsql, e.literales[k]) != f.primeros[k];
    if (!otra) return std::nullopt;

    // A new template from this statement and the family's first one. When none can be
    // made, this statement is the one the next is compared with (another month's loop
    // after this month's).
    auto fallar = [&f, &e, &tsql]() -> std::optional<Uso> {
        ++f.fallos;
        f.primera = tsql;
        f.primeros.clear();
        for (const auto& lugar : e.literales) f.primeros.push_back(literal(tsql, lugar).toString());
        return std::nullopt;
    };
    std::vector<V> lote = dialecto::DividirLote(tokenizar(tsql));
    if (lote.size() != 1 || dialecto::Clasificar(lote[0]) != dialecto::ClaseSentencia::Comun) return fallar();
    V& v = lote[0];
    std::vector<int> tokens;  // the token of each literal
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (v[i].tipo == T::Cadena) tokens.push_back(i);
    if (tokens.size() != n) return fallar();
    const std::vector<QString> primeros = f.primeros;
    std::vector<QString> actuales;
    for (size_t k = 0; k < n; ++k) {
        actuales.push_back(literal(tsql, e.literales[k]).toString());
        if (v[tokens[k]].texto != actuales[k]) return fallar();
    }
    const std::vector<bool> alzable = alzables(v);
    std::vector<bool> alzar(n, false);
    for (size_t k = 0; k < n; ++k)
        alzar[k] = alzable[tokens[k]] && actuales[k] != primeros[k] &&
                   FormaDeLiteral(actuales[k]) == FormaDeLiteral(primeros[k]);

    const QStringList traducida = Reescribir(v, catalogo);
    if (traducida.size() != 1) return fallar();
    // a lifted literal comes out whole, where it stood and as written
    for (size_t k = 0; k < n; ++k) {
        const Tk& t = v[tokens[k]];
        alzar[k] = alzar[k] && !t.borrado && t.tipo == T::Cadena && t.texto == actuales[k];
    }
    std::vector<QString> piezas(1);
    std::vector<size_t> alzados;
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        const auto k = std::find(tokens.begin(), tokens.end(), i);
        if (k != tokens.end() && alzar[static_cast<size_t>(k - tokens.begin())]) {
            alzados.push_back(static_cast<size_t>(k - tokens.begin()));
            piezas.emplace_back();
        } else if (!v[i].borrado) {
            piezas.back() += v[i].texto;
        }
        piezas.back() += v[i].sufijo;
    }
    if (alzados.empty()) return fallar();
    // as the translation trims its text
    qsizetype inicio = 0;
    while (inicio < piezas.front().size() && piezas.front()[inicio].isSpace()) ++inicio;
    piezas.front().remove(0, inicio);
    qsizetype fin = piezas.back().size();
    while (fin > 0 && piezas.back()[fin - 1].isSpace()) --fin;
    piezas.back().truncate(fin);

    std::vector<QString> deEsta, deLaPrimera, marcas;
    for (size_t k : alzados) {
        deEsta.push_back(actuales[k]);
        deLaPrimera.push_back(primeros[k]);
        marcas.push_back(QLatin1Char('?') + QString::number(marcas.size() + 1));
    }
    const std::vector<SentenciaTraducida> primera = traducciones.De(f.primera, catalogo);
    if (unir(piezas, deEsta) != traducida.front() || primera.size() != 1 ||
        primera.front().clase != dialecto::ClaseSentencia::Comun || unir(piezas, deLaPrimera) != primera.front().sql)
        return fallar();

    Plantilla nueva;
    nueva.texto = unir(piezas, marcas).toUtf8();
    for (size_t k = 0; k < n; ++k) {
        Literal l;
        l.alzado = alzar[k];
        if (l.alzado)
            l.forma = forma(k);
        else
            l.texto = actuales[k];
        nueva.literales.push_back(std::move(l));
    }
    f.fallos = 0;
    if (static_cast<int>(f.plantillas.size()) >= kPlantillasPorFamilia) f.plantillas.erase(f.plantillas.begin());
    f.plantillas.push_back(std::move(nueva));
    return usar(f.plantillas.back());
}

void Plantillas::Descartar(const QByteArray& texto) {
    for (Familia& f : familias_) {
        const auto antes = f.plantillas.size();
        std::erase_if(f.plantillas, [&](const Plantilla& p) { return p.texto == texto; });
        if (f.plantillas.size() != antes) f.fallos = kFallosPorFamilia;
    }
}

}  // namespace ado::sqlite
