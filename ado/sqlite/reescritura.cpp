// The rewrite passes of one statement, in order: collation names, table hints, owners,
// DELETE without FROM, functions, the tables named, dates bound for date columns in
// INSERT ... VALUES and in comparisons, ORDER/GROUP BY terms, column definitions, TOP.
#include "ado/sqlite/reescritura.h"

#include <set>
#include "ado/dialecto/reescritura_comun.h"
#include "ado/sqlite/fechas.h"

namespace ado::sqlite {

using namespace dialecto;
using namespace dialecto::tokens;

namespace {

// The content of a text literal (as written, quotes doubled) that the server's text
// comparison (no case, no trailing blanks) sees exactly as its bytes: ASCII, no letter,
// no quote, not empty and not ending in a blank.
bool comparaPorBytes(const QString& contenido) {
    if (contenido.isEmpty() || contenido.endsWith(QLatin1Char(' '))) return false;
    for (const QChar ch : contenido)
        if (ch.unicode() >= 0x80 || ch.isLetter() || ch == QLatin1Char('\'')) return false;
    return true;
}

// The content of a text literal as a value: its doubled quotes made single.
QString contenidoDe(const QString& literal) {
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

class Reescritura {
  public:
    Reescritura(V& v, const Catalogo& catalogo) : v_(v), cat_(catalogo) {}

    QStringList Aplicar() {
        colaciones();
        QuitarSugerencias(v_);
        QuitarPropietarios(v_);
        CompletarDeleteSinFrom(v_);
        ConcatenarTextos(v_);
        truncar();
        funciones();
        tablas();
        insercion();
        literales();
        meses();
        ordenes();
        QStringList extra;
        definiciones(extra);
        TopComoLimit(v_);
        if (!extra.isEmpty()) return extra;
        return {renderizar(v_, 0, n()).trimmed()};
    }

  private:
    int n() const { return static_cast<int>(v_.size()); }

    void colaciones() {
        for (int i = 0; i < n(); ++i) {
            if (!es(v_, i, "COLLATE")) continue;
            const int j = sig(v_, i);
            static const std::set<QString> propias = {QStringLiteral("CI"), QStringLiteral("FECHA"),
                                                      QStringLiteral("BINARY"), QStringLiteral("NOCASE"),
                                                      QStringLiteral("RTRIM")};
            if (j >= 0 && v_[j].tipo == T::Palabra && !propias.count(v_[j].texto.toUpper()))
                v_[j].texto = QStringLiteral("NOCASE");
        }
    }

    void truncar() {
        const int a = sig(v_, -1);
        const int b = sig(v_, a);
        if (es(v_, a, "TRUNCATE") && es(v_, b, "TABLE")) {
            v_[a].texto = QStringLiteral("DELETE");
            v_[b].texto = QStringLiteral("FROM");
        }
    }

    void funciones() {
        for (int i = 0; i < n(); ++i) {
            if (v_[i].borrado || v_[i].tipo != T::Palabra) continue;
            const QString u = v_[i].texto.toUpper();
            const int s = sig(v_, i);
            if ((u == QLatin1String("LEFT") || u == QLatin1String("RIGHT")) && simbolo(v_, s, "(")) {
                v_[i].texto = QStringLiteral("RM_") + u;
            } else if (u == QLatin1String("ISNULL") && simbolo(v_, s, "(")) {
                v_[i].texto = QStringLiteral("IFNULL");  // ISNULL is an operator keyword here
            } else if (u == QLatin1String("@@IDENTITY")) {
                v_[i].texto = QStringLiteral("last_insert_rowid()");
            } else if (u == QLatin1String("SCOPE_IDENTITY") && simbolo(v_, s, "(")) {
                v_[i].texto = QStringLiteral("last_insert_rowid");
            } else if (u == QLatin1String("CONVERT") && simbolo(v_, s, "(")) {
                const int b = sig(v_, s);
                int prof = 0, coma = -1;
                for (int k = b; k >= 0; k = sig(v_, k)) {
                    if (simbolo(v_, k, "("))
                        ++prof;
                    else if (simbolo(v_, k, ")") && --prof < 0)
                        break;
                    else if (prof == 0 && simbolo(v_, k, ",")) {
                        coma = k;
                        break;
                    }
                }
                // no type at all ("CONVERT(,"): the text is left for SQLite to judge
                if (b < 0 || coma < 0 || coma == b) continue;
                // a type is words, numbers and parentheses: a literal or a comment there
                // is no type, and the text is left for SQLite to judge
                bool esTipo = true;
                for (int k = b; k < coma; ++k)
                    esTipo = esTipo && v_[k].tipo != T::Cadena && v_[k].tipo != T::Comentario;
                if (!esTipo) continue;
                const QString tipo = renderizar(v_, b, coma).trimmed();
                for (int k = b; k < coma; ++k) v_[k].borrado = true;
                for (int k = b; k < coma; ++k) v_[k].sufijo.clear();
                v_[b].borrado = false;
                v_[b].tipo = T::Cadena;
                v_[b].texto = QLatin1Char('\'') + QString(tipo).replace(QLatin1Char('\''), QLatin1String("''")) +
                              QLatin1Char('\'');
            }
        }
    }

    // Tables (and views) the statement names.
    void tablas() {
        for (int i = 0; i < n(); ++i)
            if (!v_[i].borrado && esNombre(v_, i) && cat_.EsTabla(nombreDe(v_[i]))) {
                const QString t = nombreDe(v_[i]);
                if (!tablas_.contains(t, Qt::CaseInsensitive)) tablas_.append(t);
            }
    }

    ClaseFecha fechaDeColumna(const QString& columna) const {
        for (const QString& t : tablas_) {
            const ClaseFecha c = cat_.FechaDe(t, columna);
            if (c != ClaseFecha::Ninguna) return c;
        }
        return ClaseFecha::Ninguna;
    }

    bool aFecha(int i, ClaseFecha clase) {
        if (clase == ClaseFecha::Ninguna || convertidos_.count(i)) return false;
        const QString& t = v_[i].texto;
        if (t.size() < 2 || !t.endsWith(QLatin1Char('\''))) return false;
        Momento m;
        if (!LeerMomento(contenidoDe(t), m)) return false;
        v_[i].texto = QLatin1Char('\'') + TextoIso(m, clase == ClaseFecha::FechaHora) + QLatin1Char('\'');
        convertidos_.insert(i);
        return true;
    }

    // INSERT INTO t [(columns)] VALUES (...)[, (...)]: date texts bound for date columns.
    void insercion() {
        const int a = sig(v_, -1);
        if (!es(v_, a, "INSERT")) return;
        int t = sig(v_, a);
        if (es(v_, t, "INTO")) t = sig(v_, t);
        if (!esNombre(v_, t)) return;
        const QString tabla = nombreDe(v_[t]);
        QStringList columnas;
        int k = sig(v_, t);
        if (simbolo(v_, k, "(")) {
            const int cierre = cierreDe(v_, k);
            if (cierre < 0) return;
            for (int j = sig(v_, k); j >= 0 && j < cierre; j = sig(v_, j))
                if (esNombre(v_, j)) columnas.append(nombreDe(v_[j]));
            k = sig(v_, cierre);
        } else {
            columnas = cat_.ColumnasDe(tabla);
        }
        if (!es(v_, k, "VALUES")) return;
        for (int g = sig(v_, k); simbolo(v_, g, "("); g = sig(v_, g)) {
            const int cierre = cierreDe(v_, g);
            if (cierre < 0) return;
            int indice = 0, prof = 0, primero = -1, cuantos = 0;
            auto fin = [&] {
                if (cuantos == 1 && v_[primero].tipo == T::Cadena && indice < columnas.size())
                    aFecha(primero, cat_.FechaDe(tabla, columnas[indice]));
                ++indice;
                primero = -1;
                cuantos = 0;
            };
            for (int j = sig(v_, g); j >= 0 && j < cierre; j = sig(v_, j)) {
                if (simbolo(v_, j, "(")) ++prof;
                if (simbolo(v_, j, ")")) --prof;
                if (prof == 0 && simbolo(v_, j, ",")) {
                    fin();
                    continue;
                }
                if (primero < 0) primero = j;
                ++cuantos;
            }
            fin();
            g = sig(v_, cierre);
            if (!simbolo(v_, g, ",")) break;
        }
    }

    static bool esComparacion(const V& v, int i) {
        static const std::set<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                              QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                              QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
        return i >= 0 && !v[i].borrado && v[i].tipo == T::Simbolo && ops.count(v[i].texto);
    }

    bool esColumna(int i) const {
        if (!esNombre(v_, i)) return false;
        static const std::set<QString> reservadas = {
            QStringLiteral("AND"),  QStringLiteral("OR"),   QStringLiteral("NOT"),  QStringLiteral("WHERE"),
            QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("WHEN"), QStringLiteral("SET"),
            QStringLiteral("NULL"), QStringLiteral("END")};
        return v_[i].tipo == T::Nombre || !reservadas.count(v_[i].texto.toUpper());
    }

    // The column right after a comparison operator (qualified names: the last part).
    int columnaDespues(int op) const {
        int q = sig(v_, op);
        while (esNombre(v_, q) && simbolo(v_, sig(v_, q), ".")) q = sig(v_, sig(v_, q));
        if (!esColumna(q) || simbolo(v_, sig(v_, q), "(")) return -1;
        return q;
    }

    // SUBSTRING(column, 1, n) = 'literal' where the literal is n ASCII characters, none a
    // letter and the last not a blank: the server's comparison (no case, no trailing
    // blanks) then holds exactly when the bytes are equal, so the built-in substr with
    // a plain comparison says the same, and an index on substr(column, 1, n) serves it.
    // `abreArgs`..`cierra` are the call's parentheses, `literal` the text compared.
    bool prefijoExacto(int abreArgs, int cierra, int literal) const {
        const int f = ant(v_, abreArgs);
        if (abreArgs < 0 || !es(v_, f, "SUBSTRING")) return false;
        const int col = sig(v_, abreArgs);
        const int c1 = sig(v_, col), uno = sig(v_, c1), c2 = sig(v_, uno), largo = sig(v_, c2);
        if (!esColumna(col) || !simbolo(v_, c1, ",") || !simbolo(v_, c2, ",") || sig(v_, largo) != cierra) return false;
        if (v_[uno].tipo != T::Numero || v_[uno].texto != QLatin1String("1") || v_[largo].tipo != T::Numero)
            return false;
        const QString& lit = v_[literal].texto;
        if (lit.size() < 2 || !lit.endsWith(QLatin1Char('\''))) return false;
        const QString contenido = lit.mid(1, lit.size() - 2);
        return contenido.size() == v_[largo].texto.toInt() && comparaPorBytes(contenido);
    }

    bool columnaIso(const QString& columna) const {
        for (const QString& t : tablas_)
            if (cat_.EsIso(t, columna)) return true;
        return false;
    }

    // "col >= 'a' AND col <= 'b'" and "col BETWEEN 'a' AND 'b'" on a date column that holds
    // only the stored ISO form, with both bounds in one month: " AND substr(col,1,7) =
    // 'yyyy-mm'" after the second bound. The range implies it, so the rows are the same;
    // an index on substr(col,1,7) can then serve the month and the order of the columns
    // after it, and the column's own indexes are left aside for these bounds (+col). Only
    // where the range stands as a conjunct of its own (after WHERE, AND, ON, HAVING or "(").
    void meses() {
        static const std::set<QString> antes = {QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("ON"),
                                                QStringLiteral("HAVING")};
        auto mes = [&](int i) -> QString {  // 'yyyy-mm' of a converted literal, or empty
            if (i < 0 || v_[i].tipo != T::Cadena || !convertidos_.count(i)) return {};
            return v_[i].texto.mid(1, 7);
        };
        for (int c = 0; c < n(); ++c) {
            if (!esColumna(c) || simbolo(v_, sig(v_, c), ".") || simbolo(v_, ant(v_, c), ".")) continue;
            const int previo = ant(v_, c);
            if (!(simbolo(v_, previo, "(") || antes.count(mayus(v_, previo)))) continue;
            const QString columna = nombreDe(v_[c]);
            if (!columnaIso(columna)) continue;
            const int op1 = sig(v_, c), a = sig(v_, op1), y = sig(v_, a);
            int b = -1;
            if (es(v_, op1, "BETWEEN") && es(v_, y, "AND")) {
                b = sig(v_, y);
            } else if ((simbolo(v_, op1, ">=") || simbolo(v_, op1, ">")) && es(v_, y, "AND")) {
                const int c2 = sig(v_, y), op2 = sig(v_, c2);
                if (esColumna(c2) && nombreDe(v_[c2]).compare(columna, Qt::CaseInsensitive) == 0 &&
                    !simbolo(v_, sig(v_, c2), ".") && (simbolo(v_, op2, "<=") || simbolo(v_, op2, "<")))
                    b = sig(v_, op2);
            }
            const QString m = mes(a);
            if (b < 0 || m.isEmpty() || m != mes(b) || !v_[b].sufijo.isEmpty()) continue;
            v_[b].sufijo += QStringLiteral(" AND substr(%1,1,7) = '%2'").arg(v_[c].texto, m);
            // the bounds are then checked on the rows of that month, not searched by
            // (the unary + keeps the column's collation)
            v_[c].texto.prepend(QLatin1Char('+'));
            if (!es(v_, op1, "BETWEEN")) v_[sig(v_, y)].texto.prepend(QLatin1Char('+'));
        }
    }

    void literales() {
        // The '(' that encloses each token, for IN lists.
        std::vector<int> abre(v_.size(), -1);
        std::vector<int> pila;
        for (int i = 0; i < n(); ++i) {
            abre[i] = pila.empty() ? -1 : pila.back();
            if (simbolo(v_, i, "("))
                pila.push_back(i);
            else if (simbolo(v_, i, ")") && !pila.empty())
                pila.pop_back();
        }
        for (int i = 0; i < n(); ++i) {
            if (v_[i].borrado || v_[i].tipo != T::Cadena || convertidos_.count(i)) continue;
            const int p = ant(v_, i);
            if (esComparacion(v_, p)) {
                const int a = ant(v_, p);
                if (esColumna(a) && !simbolo(v_, sig(v_, a), "(")) {
                    aFecha(i, fechaDeColumna(nombreDe(v_[a])));
                } else if (simbolo(v_, a, ")") && simbolo(v_, p, "=") && prefijoExacto(abre[a], a, i)) {
                    v_[ant(v_, abre[a])].texto = QStringLiteral("substr");
                } else if (simbolo(v_, a, ")") || (a >= 0 && v_[a].tipo == T::Cadena)) {
                    v_[i].sufijo += QStringLiteral(" COLLATE NOCASE");
                }
                continue;
            }
            const int q = sig(v_, i);
            if (esComparacion(v_, q)) {
                const int b = columnaDespues(q);
                if (b >= 0) aFecha(i, fechaDeColumna(nombreDe(v_[b])));
                continue;
            }
            int entre = -1;
            if (es(v_, p, "BETWEEN"))
                entre = p;
            else if (es(v_, p, "AND") && ant(v_, p) >= 0 && v_[ant(v_, p)].tipo == T::Cadena &&
                     es(v_, ant(v_, ant(v_, p)), "BETWEEN"))
                entre = ant(v_, ant(v_, p));
            if (entre >= 0) {
                const int a = ant(v_, entre);
                if (esColumna(a)) aFecha(i, fechaDeColumna(nombreDe(v_[a])));
                continue;
            }
            const int e = abre[i];
            if (e >= 0 && (simbolo(v_, p, "(") || simbolo(v_, p, ",")) &&
                (simbolo(v_, q, ",") || simbolo(v_, q, ")")) && es(v_, ant(v_, e), "IN")) {
                int a = ant(v_, ant(v_, e));
                if (es(v_, a, "NOT")) a = ant(v_, a);
                if (esColumna(a)) aFecha(i, fechaDeColumna(nombreDe(v_[a])));
            }
        }
    }

    // ORDER BY / GROUP BY terms that are not a column (expressions, positions, aliases of
    // expressions) compare text as the server does.
    void ordenes() {
        for (int i = 0; i < n(); ++i) {
            if (!(es(v_, i, "ORDER") || es(v_, i, "GROUP")) || !es(v_, sig(v_, i), "BY")) continue;
            int k = sig(v_, sig(v_, i));
            int prof = 0, inicio = k;
            auto cerrarTermino = [&](int fin) {  // term [inicio, fin)
                int ultimo = ant(v_, fin);
                if (ultimo < inicio) return;
                if (es(v_, ultimo, "ASC") || es(v_, ultimo, "DESC")) ultimo = ant(v_, ultimo);
                if (ultimo < inicio) return;
                bool soloNombre = true;
                for (int j = inicio; j >= 0 && j <= ultimo; j = sig(v_, j)) {
                    if (es(v_, j, "COLLATE")) return;
                    if (!esNombre(v_, j) && !simbolo(v_, j, ".")) soloNombre = false;
                }
                if (!soloNombre) v_[ultimo].sufijo += QStringLiteral(" COLLATE NOCASE");
            };
            static const std::set<QString> fines = {QStringLiteral("LIMIT"),  QStringLiteral("HAVING"),
                                                    QStringLiteral("ORDER"),  QStringLiteral("UNION"),
                                                    QStringLiteral("OFFSET"), QStringLiteral("FOR"),
                                                    QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT")};
            for (; k >= 0; k = sig(v_, k)) {
                if (simbolo(v_, k, "("))
                    ++prof;
                else if (simbolo(v_, k, ")") && --prof < 0)
                    break;
                if (prof == 0 && (simbolo(v_, k, ";") || fines.count(mayus(v_, k)))) break;
                if (prof == 0 && simbolo(v_, k, ",")) {
                    cerrarTermino(k);
                    inicio = sig(v_, k);
                }
            }
            cerrarTermino(k < 0 ? n() : k);
        }
    }

    // One column definition in [desde, hasta): collation after its type, IDENTITY.
    void definicionDeColumna(int desde, int hasta, bool crear, bool hayClave) {
        const auto columna = LeerColumna(v_, desde, hasta);
        if (!columna) return;
        const int tipo = columna->tipo;
        const int finTipo = columna->finTipo;
        if (columna->abreTamano >= 0 && es(v_, sig(v_, columna->abreTamano), "MAX"))
            borrar(v_, columna->abreTamano, finTipo);
        bool conColacion = false;
        int identidad = -1, clavePropia = -1;
        for (int j = tipo; j >= 0 && j < hasta; j = sig(v_, j)) {
            if (es(v_, j, "COLLATE")) conColacion = true;
            if (es(v_, j, "IDENTITY")) identidad = j;
            if (es(v_, j, "PRIMARY") && es(v_, sig(v_, j), "KEY")) clavePropia = j;
        }
        const QString u = nombreDe(v_[tipo]).toUpper();
        if (!conColacion) {
            if (u.contains(QLatin1String("CHAR")) || u.contains(QLatin1String("TEXT")) || u == QLatin1String("SYSNAME"))
                v_[finTipo].sufijo += QStringLiteral(" COLLATE NOCASE");
            else if (ClaseFechaDeTipo(u) != ClaseFecha::Ninguna)
                v_[finTipo].sufijo += QStringLiteral(" COLLATE RTRIM");
        }
        if (identidad >= 0) {
            const int p = sig(v_, identidad);
            if (simbolo(v_, p, "(") && cierreDe(v_, p) > 0) borrar(v_, p, cierreDe(v_, p));
            // the table's key, or none: the identity becomes the rowid (the column's own
            // PRIMARY KEY words then go, the AUTOINCREMENT key says it)
            if (crear && (!hayClave || clavePropia >= 0)) {
                v_[tipo].texto = QStringLiteral("INTEGER");
                if (finTipo != tipo) borrar(v_, tipo + 1, finTipo);
                v_[identidad].texto = QStringLiteral("PRIMARY KEY AUTOINCREMENT");
                if (clavePropia >= 0) borrar(v_, clavePropia, sig(v_, clavePropia));
            } else {
                v_[identidad].borrado = true;
            }
        }
    }

    void definiciones(QStringList& extra) {
        const DefinicionDeTabla t = DefinicionesDeTabla(v_);
        if (t.clase == DefinicionDeTabla::Clase::Crear) {
            bool hayClave = false;
            for (const auto& [d, h] : t.columnas)
                for (int j = d; j < h; ++j) hayClave = hayClave || es(v_, j, "PRIMARY");
            for (const auto& [d, h] : t.columnas) definicionDeColumna(d, h, true, hayClave);
            return;
        }
        if (t.clase != DefinicionDeTabla::Clase::Agregar) return;
        for (const auto& [d, h] : t.columnas) definicionDeColumna(d, h, false, true);
        if (t.columnas.size() == 1) {
            if (!t.conColumn) v_[t.add].texto += QStringLiteral(" COLUMN");
            return;
        }
        const QString cabeza = renderizar(v_, 0, t.add).trimmed() + QStringLiteral(" ADD COLUMN ");
        for (const auto& [d, h] : t.columnas) extra.append(cabeza + renderizar(v_, d, h).trimmed());
    }

    V& v_;
    const Catalogo& cat_;
    QStringList tablas_;
    std::set<int> convertidos_;
};
}  // namespace

QStringList Reescribir(V& v, const Catalogo& catalogo) { return Reescritura(v, catalogo).Aplicar(); }

int FormaDeLiteral(const QString& literal) {
    const QString crudo = literal.mid(1, literal.size() - 2);
    Momento m;
    const bool fecha = LeerMomento(contenidoDe(literal), m);
    const int largo = comparaPorBytes(crudo) ? static_cast<int>(crudo.size()) : -1;
    return (largo + 1) * 2 + (fecha ? 1 : 0);
}

}  // namespace ado::sqlite
