// The first column (or the named one) of the first row of a statement, as text:
// "<null>", "<sin filas>" when it returns no row, "<sin resultado>" when it returns no
// result set; dates as "yyyy-MM-dd hh:mm:ss".
#pragma once
#include <QString>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/variant.h"

namespace prueba {

inline QString ValorComoTexto(const base::Variant& v) {
    if (v.isNull()) return QStringLiteral("<null>");
    if (v.type() == base::Variant::Type::Date) return v.rawDate().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return v.toString();
}

inline QString PrimerValor(ado::Connection& cn, const QString& sql, const QString& columna = QString()) {
    ado::Recordset rs = cn.Execute(sql);
    if (rs.State() == ado::adStateClosed) return QStringLiteral("<sin resultado>");
    if (rs.EOF_()) return QStringLiteral("<sin filas>");
    return ValorComoTexto(columna.isEmpty() ? rs.Fields(0).Value() : rs.Fields(columna).Value());
}

}  // namespace prueba
