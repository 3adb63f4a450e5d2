// Type mapping and value binding of the ODBC provider (see tipos_odbc.h).
#include "ado/odbc/tipos_odbc.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include "ado/recordset.h"

namespace ado::odbc {

namespace {

constexpr long adLongVarWChar = 203;  // not among the codes the suite tests

// A size of 0, or one beyond what fits in 32 signed bits, becomes 2147483647; any other size is
// kept, so 50 stays 50.
long tamanoTexto(SQLULEN tamano) { return tamano == 0 || tamano > 2147483647 ? 2147483647 : static_cast<long>(tamano); }

// Counts space, tab, line feed, vertical tab, form feed and carriage return as blanks.
bool esBlanco(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// "-12.3400" -> ten thousandths, exactly; false when it is not a decimal number. Blanks
// around the number are skipped.
template <class Car>
bool diezMilesimos(const Car* t, qsizetype n, qint64& r) {
    // Example: " -12.3400 " is trimmed, the sign is taken, entero becomes 12 and fraccion 3400,
    // which gives a magnitude of 123400 and r = -123400. A second point, a second sign or any
    // other character makes it fail.
    qsizetype i = 0;
    while (i < n && esBlanco(static_cast<char16_t>(t[i]))) ++i;
    while (n > i && esBlanco(static_cast<char16_t>(t[n - 1]))) --n;
    if (i == n) return false;
    bool negativo = false;
    if (t[i] == Car('-') || t[i] == Car('+')) {
        negativo = t[i] == Car('-');
        ++i;
    }
    quint64 entero = 0, fraccion = 0;
    int cifras = 0;
    bool punto = false, alguna = false;
    for (; i < n; ++i) {
        const Car c = t[i];
        if (c == Car('.') && !punto) {
            punto = true;
            continue;
        }
        if (c < Car('0') || c > Car('9')) return false;
        const int cifra = static_cast<int>(c - Car('0'));
        alguna = true;
        if (!punto) {
            entero = entero * 10 + static_cast<quint64>(cifra);
            // 922337203685477 is the largest whole part whose value times 10000 still fits in a
            // signed 64-bit integer.
            if (entero > 922337203685477ULL) return false;  // beyond any amount
        } else if (cifras < 4) {
            fraccion = fraccion * 10 + static_cast<quint64>(cifra);
            ++cifras;
        } else if (cifras == 4) {
            // a fifth decimal: round half to even on the fourth, as the server's money does
            if (cifra > 5 || (cifra == 5 && (fraccion % 2 == 1))) ++fraccion;
            ++cifras;
        }
    }
    // A text that is only a sign or only a point has no digit and fails here.
    if (!alguna) return false;
    // Fewer than four decimals are scaled up, so "2.5" gives fraccion 5000.
    while (cifras < 4) {
        fraccion *= 10;
        ++cifras;
    }
    // within the range of ten thousandths in 64 bits, one more below zero
    constexpr quint64 kMayor = static_cast<quint64>(std::numeric_limits<qint64>::max());
    const quint64 magnitud = entero * 10000 + fraccion;
    // A negative number may reach one beyond the positive maximum, which is the 64-bit minimum.
    // The unsigned 0 - magnitud then wraps to its two's-complement value.
    if (magnitud > kMayor + (negativo ? 1 : 0)) return false;
    r = negativo ? static_cast<qint64>(0 - magnitud) : static_cast<qint64>(magnitud);
    return true;
}

// Trims and hands the UTF-16 units to the template, which compares each unit against ASCII digits.
bool diezMilesimos(const QString& texto, qint64& r) {
    const QString t = texto.trimmed();
    return diezMilesimos(reinterpret_cast<const char16_t*>(t.utf16()), t.size(), r);
}

// A decimal that is not an amount read exactly: a number as a double, or else its text.
base::Variant numeroOTexto(const QString& texto) {
    // When the trimmed text does not parse as a double, the original text is kept as it came,
    // untrimmed.
    bool ok = false;
    const double d = texto.trimmed().toDouble(&ok);
    return ok ? base::Variant(d) : base::Variant(texto);
}

// Reads a column in pieces of up to 2047 UTF-16 units, keeping one unit of the buffer for the
// driver's terminator. The indicator gives the bytes still left, or SQL_NO_TOTAL. Example: 5000
// units arrive as 2047, 2047 and 906, and only the last piece returns SQL_SUCCESS. A null sets
// nulo and leaves texto empty.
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

// On PostgreSQL every fixed or wide character type is reported as adVarChar. Types not listed fall
// through to text with the described size.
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
        // Only precision 19 or 10 with scale 4 is read as currency; every other numeric stays
        // adNumeric.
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
        // Binary columns are later read through leerTexto as wide text, which gives the driver's
        // character conversion of the bytes.
        return {ClaseOdbc::Binario, adLongVarBinary, 2147483647};
    default:
        return {ClaseOdbc::Texto, adVarChar, tamanoTexto(tamano)};
    }
}

// Returns false only when SQLGetData fails, and leaves valor unchanged in that case. Each class
// has its own C type, and a null indicator gives Null whatever the class.
bool LeerValorOdbc(SQLHSTMT st, SQLUSMALLINT c, ClaseOdbc clase, base::Variant& valor) {
    SQLLEN indicador = 0;
    switch (clase) {
    case ClaseOdbc::Entero:
    case ClaseOdbc::EnteroCorto:
    case ClaseOdbc::EnteroLargo: {
        SQLBIGINT v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(st, c, SQL_C_SBIGINT, &v, sizeof v, &indicador))) return false;
        // All integers are fetched as 64 bits. A short integer within -32768..32767 becomes a
        // 16-bit Integer; anything else becomes long long.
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
        // A currency value that diezMilesimos parses becomes an exact Currency; otherwise, and for
        // every Numerico, it becomes a double or the raw text.
        valor = clase == ClaseOdbc::Moneda && diezMilesimos(texto, diez) ? base::Variant::Currency(diez)
                                                                         : numeroOTexto(texto);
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
        // The ODBC fraction is in nanoseconds, so 123456789 becomes 123 milliseconds.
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

// True only on PostgreSQL, and only when the process locale's codeset is reported as "UTF-8" or
// "utf8".
bool TextosEnUtf8(Dbms dbms) {
    if (dbms != Dbms::PostgreSQL) return false;
    const char* juego = nl_langinfo(CODESET);
    return juego && (std::strcmp(juego, "UTF-8") == 0 || std::strcmp(juego, "utf8") == 0);
}

// Gives the C type and buffer bytes for a column bound to a fixed buffer. It returns false for
// Binario, which has no bound form.
bool FormaDeEnlace(ClaseOdbc clase, SQLULEN tamano, FormaEnlazada& forma, bool textoEnUtf8) {
    // characters of a text's buffer: up to this bound a described size is taken whole
    constexpr SQLULEN kCaracteresMaximos = 2048;
    switch (clase) {
    case ClaseOdbc::Entero:
    case ClaseOdbc::EnteroCorto:
    case ClaseOdbc::EnteroLargo:
        forma = {SQL_C_SBIGINT, sizeof(SQLBIGINT)};
        return true;
    case ClaseOdbc::Logico:
        forma = {SQL_C_BIT, sizeof(unsigned char)};
        return true;
    case ClaseOdbc::Doble:
    case ClaseOdbc::Simple:
        forma = {SQL_C_DOUBLE, sizeof(double)};
        return true;
    case ClaseOdbc::Moneda:
    case ClaseOdbc::Numerico:
        // sign, 38 digits, point, terminator, with room to spare
        forma = {SQL_C_CHAR, 48};
        return true;
    case ClaseOdbc::Fecha:
    case ClaseOdbc::FechaHora:
        forma = {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)};
        return true;
    case ClaseOdbc::Texto: {
        // The described size is clamped to 1..2048 characters, so a size of 0 gets one character.
        // Example: size 50 takes 201 bytes in UTF-8, or (100 + 1) * 2 = 202 bytes as UTF-16.
        const SQLULEN caracteres = std::clamp<SQLULEN>(tamano, 1, kCaracteresMaximos);
        if (textoEnUtf8) {
            // a character takes at most four bytes; one more for the terminator
            forma = {SQL_C_CHAR, static_cast<SQLLEN>(caracteres * 4 + 1)};
            return true;
        }
        // a character may take two UTF-16 units; one more for the terminator
        forma = {SQL_C_WCHAR, static_cast<SQLLEN>((caracteres * 2 + 1) * sizeof(SQLWCHAR))};
        return true;
    }
    case ClaseOdbc::Binario:
        return false;
    }
    return false;
}

// Decodes a buffer filled through FormaDeEnlace's form of the same class. A null indicator gives
// Null before the class is looked at.
bool ValorEnlazado(ClaseOdbc clase, const FormaEnlazada& forma, const char* dato, SQLLEN indicador,
                   base::Variant& valor) {
    if (indicador == SQL_NULL_DATA) {
        valor = base::Variant::Null();
        return true;
    }
    switch (clase) {
    case ClaseOdbc::Entero:
    case ClaseOdbc::EnteroCorto:
    case ClaseOdbc::EnteroLargo: {
        SQLBIGINT v = 0;
        std::memcpy(&v, dato, sizeof v);
        if (clase == ClaseOdbc::EnteroCorto && v >= -32768 && v <= 32767)
            valor = base::Variant::Integer(static_cast<int16_t>(v));
        else
            valor = base::Variant(static_cast<long long>(v));
        return true;
    }
    case ClaseOdbc::Logico:
        valor = base::Variant(*dato != 0);
        return true;
    case ClaseOdbc::Doble:
    case ClaseOdbc::Simple: {
        double v = 0;
        std::memcpy(&v, dato, sizeof v);
        valor = base::Variant(v);
        return true;
    }
    case ClaseOdbc::Moneda:
    case ClaseOdbc::Numerico: {
        // An indicator that does not leave room for the terminator means the text was cut, so
        // false is returned rather than a partial number.
        if (indicador == SQL_NO_TOTAL || indicador >= forma.bytes) return false;
        const auto largo = static_cast<qsizetype>(indicador);
        qint64 diez = 0;
        if (clase == ClaseOdbc::Moneda && diezMilesimos(dato, largo, diez)) {
            valor = base::Variant::Currency(diez);
            return true;
        }
        // Numeric text holds only ASCII characters, so reading it as Latin-1 keeps every
        // character.
        valor = numeroOTexto(QString::fromLatin1(dato, largo));
        return true;
    }
    case ClaseOdbc::Fecha:
    case ClaseOdbc::FechaHora: {
        SQL_TIMESTAMP_STRUCT m{};
        std::memcpy(&m, dato, sizeof m);
        valor = base::Variant(QDateTime(QDate(m.year, m.month, m.day),
                                        QTime(m.hour, m.minute, m.second, static_cast<int>(m.fraction / 1000000))));
        return true;
    }
    case ClaseOdbc::Texto: {
        if (forma.tipoC == SQL_C_CHAR) {
            // With 201 bytes, at most 200 bytes of text are accepted. A longer value, for instance
            // one past the 2048-character clamp, returns false.
            if (indicador == SQL_NO_TOTAL || indicador > forma.bytes - 1) return false;
            valor = base::Variant(QString::fromUtf8(dato, static_cast<qsizetype>(indicador)));
            return true;
        }
        // The same test for wide text, keeping one SQLWCHAR for the terminator.
        if (indicador == SQL_NO_TOTAL || indicador > forma.bytes - static_cast<SQLLEN>(sizeof(SQLWCHAR))) return false;
        valor = base::Variant(DeAncho(reinterpret_cast<const SQLWCHAR*>(dato),
                                      static_cast<qsizetype>(indicador / static_cast<SQLLEN>(sizeof(SQLWCHAR)))));
        return true;
    }
    case ClaseOdbc::Binario:
        return false;
    }
    return false;
}

// Resets p and fills it for EnlazarParametro. A null or empty value is sent as a null wide text,
// with SQL_WVARCHAR when no SQL type was given and a column size of 1.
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
            // A double is rounded half away from zero, so 2.5 is sent as 3 and -2.5 as -3.
            p.entero = static_cast<SQLBIGINT>(std::llround(v.toDouble()));
            return true;
        case ClaseOdbc::Logico:
            p.tipoC = SQL_C_SBIGINT;
            // A boolean is sent as the 64-bit integer 0 or 1.
            p.entero = v.toBool() ? 1 : 0;
            return true;
        case ClaseOdbc::Doble:
        case ClaseOdbc::Simple:
        // Numerico values are sent as doubles; only Moneda is sent as exact text.
        case ClaseOdbc::Numerico:
            p.tipoC = SQL_C_DOUBLE;
            p.doble = v.toDouble();
            return true;
        case ClaseOdbc::Moneda: {
            const qint64 d = v.toCurrency();
            const qint64 a = d < 0 ? -d : d;
            // The digits are built from the absolute ten thousandths, with the remainder padded to
            // four places. Example: -123400 gives "-12.3400", and 5 gives "0.0005".
            p.texto = QStringLiteral("%1%2.%3")
                          .arg(d < 0 ? QStringLiteral("-") : QString())
                          .arg(a / 10000)
                          .arg(a % 10000, 4, 10, QLatin1Char('0'));
            p.tipoC = SQL_C_WCHAR;
            p.tamano = 19;
            p.decimales = 4;
            // The indicator is the text's length in bytes, two per UTF-16 unit.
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
            // Milliseconds become the nanoseconds ODBC expects: 250 ms gives 250000000.
            p.momento.fraction = static_cast<SQLUINTEGER>(t.time().msec()) * 1000000u;
            // Column size 23 with 3 decimals matches "yyyy-mm-dd hh:mm:ss.fff".
            p.tamano = 23;
            p.decimales = 3;
            return true;
        }
        case ClaseOdbc::Texto:
        case ClaseOdbc::Binario:
            p.tipoC = SQL_C_WCHAR;
            p.texto = v.toString();
            p.indicador = static_cast<SQLLEN>(p.texto.size() * 2);
            // The column size is at least 1, so an empty string is bound with size 1 and a byte
            // length of 0.
            p.tamano = static_cast<SQLULEN>(std::max<qsizetype>(p.texto.size(), 1));
            return true;
        }
    } catch (const std::exception&) {
        error = QStringLiteral("No se pudo convertir el valor al tipo de la columna");
        return false;
    }
    return false;
}

// SQLBindParameter keeps the addresses of p's fields and of its text buffer until the statement
// runs. Because of that, p and p.texto must stay alive and unchanged until execution.
SQLRETURN EnlazarParametro(SQLHSTMT st, SQLUSMALLINT i, Parametro& p) {
    SQLPOINTER dato = nullptr;
    SQLLEN largo = 0;
    switch (p.tipoC) {
    case SQL_C_SBIGINT:
        dato = &p.entero;
        largo = sizeof p.entero;
        // Fixed-size C types get an indicator of 0 unless they were marked null.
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
        // Wide text and nulls bind the text buffer, and keep the indicator PrepararParametro set:
        // a byte count or SQL_NULL_DATA.
        largo = static_cast<SQLLEN>(p.texto.size() * 2);
        break;
    }
    return SQLBindParameter(st, i, SQL_PARAM_INPUT, p.tipoC, p.tipoSql, p.tamano, p.decimales, dato, largo,
                            &p.indicador);
}

}  // namespace ado::odbc
