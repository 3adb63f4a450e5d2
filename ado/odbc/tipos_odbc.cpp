// Type mapping and value binding of the ODBC provider (see tipos_odbc.h).
#include "ado/odbc/tipos_odbc.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include "ado/recordset.h"

namespace ado::odbc {

namespace {

constexpr long adLongVarWChar = 203;  // not among the codes the suite tests

long tamanoTexto(SQLULEN tamano) { return tamano == 0 || tamano > 2147483647 ? 2147483647 : static_cast<long>(tamano); }

// "-12.3400" -> ten thousandths, exactly; false when it is not a decimal number.
bool diezMilesimos(const QString& texto, qint64& r) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    bool negativo = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativo = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 entero = 0, fraccion = 0;
    int cifras = 0;
    bool punto = false, alguna = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !punto) {
            punto = true;
            continue;
        }
        if (!c.isDigit()) return false;
        alguna = true;
        if (!punto) {
            if (entero > 922337203685476LL) return false;
            entero = entero * 10 + c.digitValue();
        } else if (cifras < 4) {
            fraccion = fraccion * 10 + c.digitValue();
            ++cifras;
        } else if (cifras == 4) {
            // a fifth decimal: round half to even on the fourth, as the server's money does
            const int quinta = c.digitValue();
            if (quinta > 5 || (quinta == 5 && (fraccion % 2 == 1))) ++fraccion;
            ++cifras;
        }
    }
    if (!alguna) return false;
    while (cifras < 4) {
        fraccion *= 10;
        ++cifras;
    }
    r = entero * 10000 + fraccion;
    if (negativo) r = -r;
    return true;
}

bool leerTexto(SQLHSTMT st, SQLUSMALLINT c, QString& texto, bool& nulo) {
    texto.clear();
    nulo = false;
    SQLWCHAR trozo[2048];
    for (;;) {
        SQLLEN indicador = 0;
        const SQLRETURN rc = SQLGetData(st, c, SQL_C_WCHAR, trozo, sizeof trozo, &indicador);
        if (rc == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(rc)) return false;
        if (indicador == SQL_NULL_DATA) {
            nulo = true;
            return true;
        }
        const qsizetype cabe = static_cast<qsizetype>(sizeof trozo / sizeof(SQLWCHAR)) - 1;
        const qsizetype unidades = indicador == SQL_NO_TOTAL || indicador / static_cast<SQLLEN>(sizeof(SQLWCHAR)) > cabe
                                       ? cabe
                                       : static_cast<qsizetype>(indicador / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
        texto += DeAncho(trozo, unidades);
        if (rc == SQL_SUCCESS) return true;  // SQL_SUCCESS_WITH_INFO: more to come
    }
}

}  // namespace

TipoOdbc TipoDeColumna(SQLSMALLINT tipoSql, SQLULEN tamano, SQLSMALLINT decimales, Dbms dbms) {
    const bool pg = dbms == Dbms::PostgreSQL;
    switch (tipoSql) {
    case SQL_CHAR:
        return {ClaseOdbc::Texto, pg ? adVarChar : adChar, tamanoTexto(tamano)};
    case SQL_VARCHAR:
        return {ClaseOdbc::Texto, adVarChar, tamanoTexto(tamano)};
    case SQL_LONGVARCHAR:
        return {ClaseOdbc::Texto, adLongVarChar, 2147483647};
    case SQL_WCHAR:
        return {ClaseOdbc::Texto, pg ? adVarChar : adWChar, tamanoTexto(tamano)};
    case SQL_WVARCHAR:
        return {ClaseOdbc::Texto, pg ? adVarChar : adVarWChar, tamanoTexto(tamano)};
    case SQL_WLONGVARCHAR:
        return {ClaseOdbc::Texto, pg ? long{adLongVarChar} : adLongVarWChar, 2147483647};
    case SQL_TINYINT:
    case SQL_SMALLINT:
        return {ClaseOdbc::EnteroCorto, adSmallInt, 2};
    case SQL_INTEGER:
        return {ClaseOdbc::Entero, adInteger, 4};
    case SQL_BIGINT:
        return {ClaseOdbc::EnteroLargo, adBigInt, 8};
    case SQL_BIT:
        return {ClaseOdbc::Logico, adBoolean, 2};
    case SQL_REAL:
        return {ClaseOdbc::Simple, adSingle, 4};
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return {ClaseOdbc::Doble, adDouble, 8};
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        if (decimales == 4 && (tamano == 19 || tamano == 10)) return {ClaseOdbc::Moneda, adCurrency, 8};
        return {ClaseOdbc::Numerico, adNumeric, 19};
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return {ClaseOdbc::Fecha, adDate, 16};
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return {ClaseOdbc::FechaHora, adDate, 16};
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return {ClaseOdbc::Binario, adLongVarBinary, 2147483647};
    default:
        return {ClaseOdbc::Texto, adVarChar, tamanoTexto(tamano)};
    }
}

bool LeerValorOdbc(SQLHSTMT st, SQLUSMALLINT c, ClaseOdbc clase, base::Variant& valor) {
    SQLLEN indicador = 0;
    switch (clase) {
    case ClaseOdbc::Entero:
    case ClaseOdbc::EnteroCorto:
    case ClaseOdbc::EnteroLargo: {
        SQLBIGINT v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(st, c, SQL_C_SBIGINT, &v, sizeof v, &indicador))) return false;
        if (indicador == SQL_NULL_DATA)
            valor = base::Variant::Null();
        else if (clase == ClaseOdbc::EnteroCorto && v >= -32768 && v <= 32767)
            valor = base::Variant::Integer(static_cast<int16_t>(v));
        else
            valor = base::Variant(static_cast<long long>(v));
        return true;
    }
    case ClaseOdbc::Logico: {
        unsigned char v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(st, c, SQL_C_BIT, &v, sizeof v, &indicador))) return false;
        valor = indicador == SQL_NULL_DATA ? base::Variant::Null() : base::Variant(v != 0);
        return true;
    }
    case ClaseOdbc::Doble:
    case ClaseOdbc::Simple: {
        double v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(st, c, SQL_C_DOUBLE, &v, sizeof v, &indicador))) return false;
        valor = indicador == SQL_NULL_DATA ? base::Variant::Null() : base::Variant(v);
        return true;
    }
    case ClaseOdbc::Moneda:
    case ClaseOdbc::Numerico: {
        QString texto;
        bool nulo = false;
        if (!leerTexto(st, c, texto, nulo)) return false;
        if (nulo) {
            valor = base::Variant::Null();
            return true;
        }
        qint64 diez = 0;
        if (clase == ClaseOdbc::Moneda && diezMilesimos(texto, diez))
            valor = base::Variant::Currency(diez);
        else {
            bool ok = false;
            const double d = texto.trimmed().toDouble(&ok);
            valor = ok ? base::Variant(d) : base::Variant(texto);
        }
        return true;
    }
    case ClaseOdbc::Fecha:
    case ClaseOdbc::FechaHora: {
        SQL_TIMESTAMP_STRUCT m{};
        if (!SQL_SUCCEEDED(SQLGetData(st, c, SQL_C_TYPE_TIMESTAMP, &m, sizeof m, &indicador))) return false;
        if (indicador == SQL_NULL_DATA) {
            valor = base::Variant::Null();
            return true;
        }
        const QDate dia(m.year, m.month, m.day);
        const QTime hora(m.hour, m.minute, m.second, static_cast<int>(m.fraction / 1000000));
        valor = base::Variant(QDateTime(dia, hora));
        return true;
    }
    case ClaseOdbc::Texto:
    case ClaseOdbc::Binario: {
        QString texto;
        bool nulo = false;
        if (!leerTexto(st, c, texto, nulo)) return false;
        valor = nulo ? base::Variant::Null() : base::Variant(texto);
        return true;
    }
    }
    return false;
}

bool PrepararParametro(const base::Variant& v, ClaseOdbc clase, SQLSMALLINT tipoSql, Parametro& p, QString& error) {
    p = Parametro{};
    p.tipoSql = tipoSql;
    if (v.isNull() || v.isEmpty()) {
        p.indicador = SQL_NULL_DATA;
        p.tipoC = SQL_C_WCHAR;
        if (p.tipoSql == 0) p.tipoSql = SQL_WVARCHAR;
        p.tamano = 1;
        return true;
    }
    try {
        switch (clase) {
        case ClaseOdbc::Entero:
        case ClaseOdbc::EnteroCorto:
        case ClaseOdbc::EnteroLargo:
            p.tipoC = SQL_C_SBIGINT;
            p.entero = static_cast<SQLBIGINT>(std::llround(v.toDouble()));
            return true;
        case ClaseOdbc::Logico:
            p.tipoC = SQL_C_SBIGINT;
            p.entero = v.toBool() ? 1 : 0;
            return true;
        case ClaseOdbc::Doble:
        case ClaseOdbc::Simple:
        case ClaseOdbc::Numerico:
            p.tipoC = SQL_C_DOUBLE;
            p.doble = v.toDouble();
            return true;
        case ClaseOdbc::Moneda: {
            const qint64 d = v.toCurrency();
            const qint64 a = d < 0 ? -d : d;
            p.texto = QStringLiteral("%1%2.%3")
                          .arg(d < 0 ? QStringLiteral("-") : QString())
                          .arg(a / 10000)
                          .arg(a % 10000, 4, 10, QLatin1Char('0'));
            p.tipoC = SQL_C_WCHAR;
            p.tamano = 19;
            p.decimales = 4;
            p.indicador = static_cast<SQLLEN>(p.texto.size() * 2);
            return true;
        }
        case ClaseOdbc::Fecha:
        case ClaseOdbc::FechaHora: {
            const QDateTime t = v.toDate();
            if (!t.isValid()) {
                error = QStringLiteral("No se pudo convertir el valor en una fecha");
                return false;
            }
            p.tipoC = SQL_C_TYPE_TIMESTAMP;
            p.momento.year = static_cast<SQLSMALLINT>(t.date().year());
            p.momento.month = static_cast<SQLUSMALLINT>(t.date().month());
            p.momento.day = static_cast<SQLUSMALLINT>(t.date().day());
            p.momento.hour = static_cast<SQLUSMALLINT>(t.time().hour());
            p.momento.minute = static_cast<SQLUSMALLINT>(t.time().minute());
            p.momento.second = static_cast<SQLUSMALLINT>(t.time().second());
            p.momento.fraction = static_cast<SQLUINTEGER>(t.time().msec()) * 1000000u;
            p.tamano = 23;
            p.decimales = 3;
            return true;
        }
        case ClaseOdbc::Texto:
        case ClaseOdbc::Binario:
            p.tipoC = SQL_C_WCHAR;
            p.texto = v.toString();
            p.indicador = static_cast<SQLLEN>(p.texto.size() * 2);
            p.tamano = static_cast<SQLULEN>(std::max<qsizetype>(p.texto.size(), 1));
            return true;
        }
    } catch (const std::exception&) {
        error = QStringLiteral("No se pudo convertir el valor al tipo de la columna");
        return false;
    }
    return false;
}

SQLRETURN EnlazarParametro(SQLHSTMT st, SQLUSMALLINT i, Parametro& p) {
    SQLPOINTER dato = nullptr;
    SQLLEN largo = 0;
    switch (p.tipoC) {
    case SQL_C_SBIGINT:
        dato = &p.entero;
        largo = sizeof p.entero;
        if (p.indicador != SQL_NULL_DATA) p.indicador = 0;
        break;
    case SQL_C_DOUBLE:
        dato = &p.doble;
        largo = sizeof p.doble;
        if (p.indicador != SQL_NULL_DATA) p.indicador = 0;
        break;
    case SQL_C_TYPE_TIMESTAMP:
        dato = &p.momento;
        largo = sizeof p.momento;
        if (p.indicador != SQL_NULL_DATA) p.indicador = 0;
        break;
    default:
        dato = const_cast<char16_t*>(reinterpret_cast<const char16_t*>(p.texto.utf16()));
        largo = static_cast<SQLLEN>(p.texto.size() * 2);
        break;
    }
    return SQLBindParameter(st, i, SQL_PARAM_INPUT, p.tipoC, p.tipoSql, p.tamano, p.decimales, dato, largo,
                            &p.indicador);
}

}  // namespace ado::odbc
