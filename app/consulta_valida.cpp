// --consulta and --campo values (see consulta_valida.h). A query is judged on the
// tokenizer the providers' translations use, so "one statement" means here what it
// means when the recordset opens it.
#include "app/consulta_valida.h"

#include "ado/dialecto/lotes.h"
#include "ado/dialecto/tokens.h"
#include "base/nombre_sql.h"
#include "base/texto.h"

using namespace ado::dialecto;
using namespace ado::dialecto::tokens;

namespace {

// Every literal, comment and bracketed name closed, every parenthesis matched.
bool completa(const QString& sql, const V& v) {
    int prof = 0;
    for (const Tk& t : v) {
        if (t.tipo == T::Cadena && (t.texto.size() < 2 || !t.texto.endsWith(QLatin1Char('\'')))) return false;
        if (t.tipo == T::Comentario && t.texto.startsWith(QLatin1String("/*")) &&
            !t.texto.endsWith(QLatin1String("*/")))
            return false;
        if (t.tipo == T::Simbolo && t.texto == QLatin1String("(")) ++prof;
        if (t.tipo == T::Simbolo && t.texto == QLatin1String(")") && --prof < 0) return false;
    }
    // a "[" the tokenizer read to the end of the text has no "]" after it
    return prof == 0 && sql.count(QLatin1Char('[')) <= sql.count(QLatin1Char(']'));
}

bool unaSolaSelect(const QString& sql) {
    const V v = tokenizar(sql);
    if (!completa(sql, v)) return false;
    const std::vector<V> sentencias = DividirLote(v);
    return sentencias.size() == 1 && mayus(sentencias[0], sig(sentencias[0], -1)) == QLatin1String("SELECT");
}

}  // namespace

QString ValidarConsulta(const QString& valor) {
    const bool esConsulta = base::Contiene(valor, QStringLiteral("SELECT"));
    if (esConsulta ? unaSolaSelect(valor) : base::EsNombreSql(valor)) return QString();
    return QStringLiteral("espera el nombre de una tabla o vista, o una sola consulta SELECT completa");
}

QString ValidarColumna(const QString& valor) {
    return base::EsNombreSql(valor) ? QString() : QStringLiteral("espera el nombre de una columna");
}
