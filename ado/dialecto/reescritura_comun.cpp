// The rewrites every translated server shares (see reescritura_comun.h).
#include "ado/dialecto/reescritura_comun.h"

#include <set>

namespace ado::dialecto {

using namespace tokens;

namespace {
int largo(const V& v) { return static_cast<int>(v.size()); }
}  // namespace

void QuitarSugerencias(V& v) {
    static const std::set<QString> sugerencias = {
        QStringLiteral("NOLOCK"),        QStringLiteral("READUNCOMMITTED"), QStringLiteral("UPDLOCK"),
        QStringLiteral("ROWLOCK"),       QStringLiteral("PAGLOCK"),         QStringLiteral("TABLOCK"),
        QStringLiteral("TABLOCKX"),      QStringLiteral("HOLDLOCK"),        QStringLiteral("NOWAIT"),
        QStringLiteral("READPAST"),      QStringLiteral("XLOCK"),           QStringLiteral("SERIALIZABLE"),
        QStringLiteral("READCOMMITTED"), QStringLiteral("REPEATABLEREAD"),  QStringLiteral("NOEXPAND")};
    for (int i = 0; i < largo(v); ++i) {
        if (!simbolo(v, i, "(")) continue;
        const int cierre = cierreDe(v, i);
        if (cierre < 0) continue;
        bool todas = true, alguna = false, esperaPalabra = true;
        for (int k = sig(v, i); k >= 0 && k < cierre; k = sig(v, k)) {
            if (esperaPalabra && v[k].tipo == T::Palabra && sugerencias.count(v[k].texto.toUpper())) {
                alguna = true;
                esperaPalabra = false;
            } else if (!esperaPalabra && simbolo(v, k, ",")) {
                esperaPalabra = true;
            } else {
                todas = false;
            }
        }
        if (!todas || !alguna) continue;
        const int p = ant(v, i);
        if (es(v, p, "WITH")) {
            borrar(v, p, cierre);
        } else if (esNombre(v, p) && i > 0 && v[i - 1].tipo == T::Blanco) {
            borrar(v, i, cierre);
        }
    }
}

void QuitarPropietarios(V& v) {
    for (int i = 0; i + 2 < largo(v); ++i) {
        if (v[i].borrado || !esNombre(v, i)) continue;
        const bool punto = simbolo(v, i + 1, ".");
        if (punto && nombreDe(v[i]).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 && esNombre(v, i + 2)) {
            v[i].borrado = v[i + 1].borrado = true;
            if (i >= 2 && simbolo(v, i - 1, ".") && esNombre(v, i - 2)) v[i - 1].borrado = v[i - 2].borrado = true;
        } else if (punto && simbolo(v, i + 2, ".") && i + 3 < largo(v) && esNombre(v, i + 3)) {
            v[i].borrado = v[i + 1].borrado = v[i + 2].borrado = true;
        }
    }
}

void CompletarDeleteSinFrom(V& v) {
    const int a = sig(v, -1);
    const int b = sig(v, a);
    if (es(v, a, "DELETE") && b >= 0 && !es(v, b, "FROM") && esNombre(v, b) && !es(v, b, "TOP"))
        v[a].texto += QStringLiteral(" FROM");
}

void ConcatenarTextos(V& v) {
    for (int i = 0; i < largo(v); ++i) {
        if (!simbolo(v, i, "+")) continue;
        const int a = ant(v, i), b = sig(v, i);
        const auto tipo = [&](int k) { return k >= 0 ? v[k].tipo : T::Blanco; };
        if (tipo(a) == T::Numero || tipo(b) == T::Numero) continue;
        if (tipo(a) == T::Cadena || tipo(b) == T::Cadena) v[i].texto = QStringLiteral("||");
    }
}

void TopComoLimit(V& v) {
    const int n = largo(v);
    for (int s = n - 1; s >= 0; --s) {
        if (!es(v, s, "SELECT")) continue;
        int j = sig(v, s);
        if (es(v, j, "DISTINCT") || es(v, j, "ALL")) j = sig(v, j);
        if (!es(v, j, "TOP")) continue;
        int k = sig(v, j), ultimo;
        QString cuenta;
        if (simbolo(v, k, "(")) {
            ultimo = cierreDe(v, k);
            if (ultimo < 0) continue;
            cuenta = renderizar(v, k + 1, ultimo).trimmed();
        } else if (k >= 0 && v[k].tipo == T::Numero) {
            ultimo = k;
            cuenta = v[k].texto;
        } else {
            continue;
        }
        bool porciento = false;
        int m = sig(v, ultimo);
        if (es(v, m, "PERCENT")) {
            porciento = true;
            ultimo = m;
            m = sig(v, m);
        }
        if (es(v, m, "WITH") && es(v, sig(v, m), "TIES")) ultimo = sig(v, m);
        for (int x = j; x <= ultimo; ++x) v[x].borrado = true;
        if (ultimo + 1 < n && v[ultimo + 1].tipo == T::Blanco) v[ultimo + 1].borrado = true;
        // End of this SELECT: the ')' that closes its parenthesis, or the statement's end.
        int prof = 0, fin = n;
        for (int x = s + 1; x < n; ++x) {
            if (simbolo(v, x, "("))
                ++prof;
            else if (simbolo(v, x, ")") && --prof < 0) {
                fin = x;
                break;
            }
        }
        const int ultimoSig = ant(v, fin);
        if (ultimoSig < 0) continue;
        if (porciento) {
            bool ok = false;
            const double p = cuenta.toDouble(&ok);
            if (ok && p >= 100) continue;
            const QString cuerpo = renderizar(v, s, ultimoSig + 1).trimmed();
            v[ultimoSig].sufijo +=
                QStringLiteral(" LIMIT (SELECT (COUNT(*) * %1 + 99) / 100 FROM (%2) AS rm_top)").arg(cuenta, cuerpo);
        } else {
            v[ultimoSig].sufijo += QStringLiteral(" LIMIT ") + cuenta;
        }
    }
}

std::vector<std::pair<int, int>> PartesPorComa(const V& v, int desde, int hasta) {
    std::vector<std::pair<int, int>> r;
    int prof = 0, inicio = desde;
    for (int j = desde; j < hasta; ++j) {
        if (v[j].borrado) continue;
        if (simbolo(v, j, "("))
            ++prof;
        else if (simbolo(v, j, ")"))
            --prof;
        else if (prof == 0 && simbolo(v, j, ",")) {
            r.emplace_back(inicio, j);
            inicio = j + 1;
        }
    }
    r.emplace_back(inicio, hasta);
    return r;
}

DefinicionDeTabla DefinicionesDeTabla(V& v) {
    DefinicionDeTabla r;
    const int a = sig(v, -1);
    const int b = sig(v, a);
    if (!(es(v, a, "CREATE") || es(v, a, "ALTER")) || !es(v, b, "TABLE")) return r;
    for (int j = 0; j < largo(v); ++j)
        if (es(v, j, "CLUSTERED") || es(v, j, "NONCLUSTERED")) v[j].borrado = true;
    if (es(v, a, "CREATE")) {
        int abre = b;
        while (abre >= 0 && !simbolo(v, abre, "(")) abre = sig(v, abre);
        if (abre < 0) return r;
        const int cierre = cierreDe(v, abre);
        if (cierre < 0) return r;
        for (int j = sig(v, cierre); j >= 0; j = sig(v, j))
            if ((es(v, j, "ON") || es(v, j, "TEXTIMAGE_ON")) && esNombre(v, sig(v, j))) {
                v[sig(v, j)].borrado = true;
                v[j].borrado = true;
            }
        r.clase = DefinicionDeTabla::Clase::Crear;
        r.columnas = PartesPorComa(v, abre + 1, cierre);
        return r;
    }
    int add = sig(v, b);
    while (add >= 0 && !es(v, add, "ADD")) add = sig(v, add);
    if (add < 0) return r;
    r.clase = DefinicionDeTabla::Clase::Agregar;
    r.add = add;
    int desde = add + 1;
    const int c = sig(v, add);
    r.conColumn = es(v, c, "COLUMN");
    if (r.conColumn) desde = c + 1;
    r.columnas = PartesPorComa(v, desde, largo(v));
    return r;
}

std::optional<PartesDeColumna> LeerColumna(const V& v, int desde, int hasta) {
    PartesDeColumna c;
    c.nombre = sig(v, desde - 1);
    if (c.nombre < 0 || c.nombre >= hasta || !esNombre(v, c.nombre)) return std::nullopt;
    static const std::set<QString> restricciones = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                    QStringLiteral("FOREIGN"),    QStringLiteral("UNIQUE"),
                                                    QStringLiteral("CHECK"),      QStringLiteral("INDEX")};
    if (v[c.nombre].tipo == T::Palabra && restricciones.count(v[c.nombre].texto.toUpper())) return std::nullopt;
    c.tipo = sig(v, c.nombre);
    if (c.tipo < 0 || c.tipo >= hasta || !esNombre(v, c.tipo)) return std::nullopt;
    c.finTipo = c.tipo;
    const int k = sig(v, c.tipo);
    if (k >= 0 && k < hasta && simbolo(v, k, "(")) {
        const int cierre = cierreDe(v, k);
        if (cierre < 0) return std::nullopt;
        c.abreTamano = k;
        c.finTipo = cierre;
    }
    return c;
}

}  // namespace ado::dialecto
