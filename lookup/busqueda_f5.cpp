#include "lookup/busqueda_f5.h"

#include "base/texto.h"
#include "base/literal_sql.h"
#include "base/nombre_sql.h"

using namespace base;

namespace lookup {

namespace {

// The query cut before its first "order by" (tail = from there on); a query that
// merely contains the word "order" elsewhere keeps its text whole.
void separarOrden(const QString& sql, QString& consulta, QString& cola) {
    consulta = sql;
    cola.clear();
    if (!Contiene(sql, QStringLiteral("order"))) return;
    const int p = InStr(sql, QStringLiteral("order by"));
    if (p == 0) return;
    cola = Mid(sql, p);
    consulta = Left(sql, p - 1);
}

QString conector(const QString& sql) {
    return Contiene(sql, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
}

}  // namespace

QString ConsultaF5Grilla(const QString& sql, const QString& columna, const QString& texto, bool usaLike) {
    QString consulta, cola;
    separarOrden(sql, consulta, cola);
    const int g = InStr(sql, QStringLiteral("group by"));
    if (g > 0) {
        const QString grupo = Mid(sql, g);
        if (!Trim(grupo).isEmpty()) cola = grupo;
        consulta = Left(sql, g - 1);
    }
    QString prefijo;
    if (Contiene(consulta, QStringLiteral("stk_ma_articulos."))) prefijo = QStringLiteral("stk_ma_articulos.");
    if (Contiene(consulta, QStringLiteral("v_ma_articulos."))) prefijo = QStringLiteral("v_ma_articulos.");
    const QString condicion =
        usaLike ? QStringLiteral(" like '%") +
                      ContenidoLiteralSQL(QString(texto).replace(QLatin1Char(' '), QLatin1Char('%'))) +
                      QStringLiteral("%' ")
                : QStringLiteral(" like '") +
                      ContenidoLiteralSQL(QString(texto).replace(QLatin1Char('*'), QLatin1Char('%'))) +
                      QStringLiteral("%' ");
    return consulta + conector(sql) + prefijo + NombreSql(columna, "columna") + condicion + cola;
}

QString ConsultaF5Arbol(const QString& sql, const QString& texto) {
    QString consulta, cola;
    separarOrden(sql, consulta, cola);
    return consulta + conector(sql) + QStringLiteral("Descripcion like '%") + ContenidoLiteralSQL(texto) +
           QStringLiteral("%' ") + cola;
}

}  // namespace lookup
