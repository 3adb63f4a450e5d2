// The first column (or the named one) of the first row of a statement, as text:
// "<null>", "<sin filas>" when it returns no row, "<sin resultado>" when it returns no
// result set; dates as "yyyy-MM-dd hh:mm:ss". And everything a statement gives, as text.
#pragma once
#include <QString>
#include <QStringList>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/error.h"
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

// Columns as "name:type", then every row with every value, one line each; or "error N:
// description"; "<sin resultado>" when it returns no result set. Opened as a recordset or
// run through Execute.
inline QString TodoComoTexto(ado::Connection& cn, const QString& sql, bool comoRecordset) {
    try {
        ado::Recordset rs;
        if (comoRecordset)
            rs.Open(sql, cn);
        else
            rs = cn.Execute(sql);
        if (rs.State() == ado::adStateClosed) return QStringLiteral("<sin resultado>");
        QStringList r, columnas;
        for (int i = 0; i < rs.FieldCount(); ++i)
            columnas << rs.Fields(i).Name() + QLatin1Char(':') + QString::number(rs.Fields(i).Type());
        r << columnas.join(QLatin1Char(' '));
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << ValorComoTexto(rs.Fields(i).Value());
            r << f.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    } catch (const base::Error& e) {
        return QStringLiteral("error %1: %2").arg(e.Number).arg(e.Description);
    }
}

}  // namespace prueba
