// Type mapping and value binding of the sqlite provider (see tipos_sqlite.h).
#include "ado/sqlite/tipos_sqlite.h"

#include <QHash>
#include <cmath>
#include <cstring>
#include "ado/recordset.h"
#include "ado/sqlite/catalogo.h"
#include "ado/sqlite/fechas.h"
#include "base/moneda.h"

namespace ado::sqlite {

namespace {

TipoColumna tipoDeclarado(const QString& declarado) {
    const QString d = declarado.trimmed().toUpper();
    const QString base = d.section(QLatin1Char('('), 0, 0).trimmed();
    long tamano = -1;
    const int abre = static_cast<int>(d.indexOf(QLatin1Char('(')));
    if (abre > 0) {
        bool ok = false;
        const long n =
            d.mid(abre + 1).section(QLatin1Char(','), 0, 0).section(QLatin1Char(')'), 0, 0).trimmed().toLong(&ok);
        if (ok) tamano = n;
    }
    auto texto = [&](long ado, long porDefecto) {
        return TipoColumna{Clase::Texto, ado, tamano > 0 ? tamano : porDefecto};
    };
    if (base.isEmpty()) return {Clase::SinTipo, adVarChar, 255};
    if (base == QLatin1String("NVARCHAR")) return texto(adVarWChar, 255);
    if (base == QLatin1String("NCHAR")) return texto(adWChar, 1);
    if (base == QLatin1String("CHAR") || base == QLatin1String("CHARACTER")) return texto(adChar, 1);
    if (base == QLatin1String("TEXT") || base == QLatin1String("NTEXT") || base == QLatin1String("CLOB"))
        return texto(adVarChar, 2147483647);
    if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("SYSNAME")) return texto(adVarChar, 255);
    if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT"))
        return {Clase::EnteroCorto, adSmallInt, 2};
    if (base == QLatin1String("BIGINT")) return {Clase::EnteroLargo, adBigInt, 8};
    if (base == QLatin1String("BIT") || base == QLatin1String("BOOLEAN") || base == QLatin1String("BOOL"))
        return {Clase::Logico, adBoolean, 2};
    if (base == QLatin1String("MONEY") || base == QLatin1String("SMALLMONEY") || base == QLatin1String("CURRENCY"))
        return {Clase::Moneda, adCurrency, 8};
    if (base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")) return {Clase::Numerico, adNumeric, 19};
    if (base == QLatin1String("REAL") || base == QLatin1String("FLOAT") || base.startsWith(QLatin1String("DOUBLE")))
        return {Clase::Doble, adDouble, 8};
    switch (ClaseFechaDeTipo(base)) {
    case ClaseFecha::Fecha:
        return {Clase::Fecha, adDate, 16};
    case ClaseFecha::FechaHora:
        return {Clase::FechaHora, adDate, 16};
    case ClaseFecha::Ninguna:
        break;
    }
    if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("BINARY")) ||
        base == QLatin1String("IMAGE"))
        return {Clase::Binario, adLongVarBinary, 2147483647};
    if (base.contains(QLatin1String("INT"))) return {Clase::Entero, adInteger, 4};
    if (base.contains(QLatin1String("CLOB")) || base.contains(QLatin1String("TEXT")))
        return texto(adVarChar, 2147483647);
    if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) ||
        base.contains(QLatin1String("DOUB")))
        return {Clase::Doble, adDouble, 8};
    return {Clase::Numerico, adNumeric, 19};
}

}  // namespace

TipoColumna TipoDeclarado(const QString& declarado) {
    // A database declares a handful of types, read again for every statement opened:
    // each text is worked out once per thread.
    thread_local QHash<QString, TipoColumna> vistos;
    if (const auto it = vistos.constFind(declarado); it != vistos.cend()) return *it;
    const TipoColumna t = tipoDeclarado(declarado);
    if (vistos.size() < 1024) vistos.insert(declarado, t);
    return t;
}

QString TextoDe(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

namespace {

base::Variant fechaDeTexto(const QString& s) {
    Momento m;
    if (LeerMomento(s, m)) return base::Variant(AFechaHora(m));
    return base::Variant(s);
}

// A date column's text read from its bytes: a date when it reads as one, otherwise the
// text itself. The reading looks at bytes only (digits, separators, blanks), so the
// UTF-8 bytes read as the text's characters would; a byte-order mark at the start is
// not part of the text.
base::Variant fechaDeBytes(const char* texto, int largo) {
    Momento m;
    const int marca = largo >= 3 && std::memcmp(texto, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    if (LeerMomento(texto + marca, largo - marca, m)) return base::Variant(AFechaHora(m));
    return base::Variant(QString::fromUtf8(texto, largo));
}

base::Variant fechaDeColumna(sqlite3_stmt* st, int c, FechaLeida* ultima) {
    const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const int largo = texto ? sqlite3_column_bytes(st, c) : 0;
    if (!texto) texto = "";  // no memory for the text: read as the empty text
    if (!ultima) return fechaDeBytes(texto, largo);
    if (ultima->texto.size() == largo && !ultima->valor.isEmpty() &&
        std::memcmp(ultima->texto.constData(), texto, static_cast<size_t>(largo)) == 0)
        return ultima->valor;
    ultima->valor = fechaDeBytes(texto, largo);
    ultima->texto = QByteArray(texto, largo);
    return ultima->valor;
}

}  // namespace

base::Variant LeerValor(sqlite3_stmt* st, int c, Clase clase, FechaLeida* ultima) {
    const int almacen = sqlite3_column_type(st, c);
    if (almacen == SQLITE_NULL) return base::Variant::Null();
    switch (clase) {
    case Clase::Texto:
    case Clase::Binario:
        return base::Variant(TextoDe(st, c));
    case Clase::Entero:
    case Clase::EnteroLargo:
        if (almacen == SQLITE_INTEGER) return base::Variant(static_cast<long long>(sqlite3_column_int64(st, c)));
        if (almacen == SQLITE_FLOAT) return base::Variant(sqlite3_column_double(st, c));
        return base::Variant(TextoDe(st, c));
    case Clase::EnteroCorto:
        if (almacen == SQLITE_INTEGER) {
            const qint64 v = sqlite3_column_int64(st, c);
            if (v >= -32768 && v <= 32767) return base::Variant::Integer(static_cast<int16_t>(v));
            return base::Variant(static_cast<long long>(v));
        }
        if (almacen == SQLITE_FLOAT) return base::Variant(sqlite3_column_double(st, c));
        return base::Variant(TextoDe(st, c));
    case Clase::Doble:
    case Clase::Numerico:
        if (almacen == SQLITE_TEXT) return base::Variant(TextoDe(st, c));
        return base::Variant(sqlite3_column_double(st, c));
    case Clase::Moneda: {
        // SQLite keeps a MONEY value as an integer or as a double of 15 significant
        // digits: a whole number is exact, a double reads as its shortest decimal form
        // (5555555555555.55, not ...5498). A value beyond MONEY's range stays a number,
        // so using it as an amount is the overflow error of the step that does.
        if (almacen == SQLITE_TEXT) return base::Variant(TextoDe(st, c));
        if (almacen == SQLITE_INTEGER) {
            const qint64 entero = sqlite3_column_int64(st, c);
            if (entero >= -922337203685477LL && entero <= 922337203685477LL)
                return base::Variant::Currency(entero * 10000);
            return base::Variant(static_cast<long long>(entero));
        }
        const double d = sqlite3_column_double(st, c);
        if (std::isfinite(d) && std::fabs(d) < 922337203685477.0)
            return base::Variant::Currency(base::MonedaDeDoble(d));
        return base::Variant(d);
    }
    case Clase::Logico:
        if (almacen == SQLITE_TEXT) {
            const QString s = TextoDe(st, c).trimmed();
            return base::Variant(s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0));
        }
        return base::Variant(sqlite3_column_double(st, c) != 0);
    case Clase::Fecha:
    case Clase::FechaHora:
        if (almacen == SQLITE_TEXT) return fechaDeColumna(st, c, ultima);
        return base::Variant(sqlite3_column_double(st, c));
    case Clase::SinTipo:
        if (almacen == SQLITE_INTEGER) return base::Variant(static_cast<long long>(sqlite3_column_int64(st, c)));
        if (almacen == SQLITE_FLOAT) return base::Variant(sqlite3_column_double(st, c));
        {
            const QString s = TextoDe(st, c);
            if (EsTextoIso(s)) return fechaDeTexto(s);
            return base::Variant(s);
        }
    }
    return base::Variant::Null();
}

TipoColumna TipoPorValor(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return {Clase::SinTipo, adInteger, 4};
    case SQLITE_FLOAT:
        return {Clase::SinTipo, adDouble, 8};
    case SQLITE_TEXT:
        if (EsTextoIso(TextoDe(st, c))) return {Clase::SinTipo, adDate, 16};
        return {Clase::SinTipo, adVarChar, 255};
    default:
        return {Clase::SinTipo, adVarChar, 255};
    }
}

bool Enlazar(sqlite3_stmt* st, int i, const base::Variant& v, Clase clase, QString& error) {
    using VT = base::Variant::Type;
    auto textoBind = [&](const QString& s) {
        const QByteArray b = s.toUtf8();
        return sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    };
    if (v.type() == VT::Null || v.type() == VT::Empty) {
        sqlite3_bind_null(st, i);
        return true;
    }
    try {
        switch (clase) {
        case Clase::Fecha:
        case Clase::FechaHora: {
            Momento m;
            if (v.type() == VT::Date) {
                m = DeFechaHora(v.rawDate());
            } else if (v.type() == VT::String) {
                if (!LeerMomento(v.rawString(), m)) {
                    error = QStringLiteral("Conversion failed when converting date and/or time from character string.");
                    return false;
                }
            } else {
                m = DeFechaHora(v.toDate());
            }
            textoBind(TextoIso(m, clase == Clase::FechaHora));
            return true;
        }
        case Clase::Texto:
        case Clase::Binario:
            textoBind(v.toString());
            return true;
        case Clase::Logico:
            sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
            return true;
        case Clase::Entero:
        case Clase::EnteroCorto:
        case Clase::EnteroLargo:
        case Clase::Doble:
        case Clase::Numerico:
        case Clase::Moneda: {
            if (v.type() == VT::String && v.rawString().trimmed().isEmpty()) {
                sqlite3_bind_int(st, i, 0);
                return true;
            }
            if (v.type() == VT::Long || v.type() == VT::Integer || v.type() == VT::Boolean) {
                sqlite3_bind_int64(st, i, v.type() == VT::Boolean ? (v.toBool() ? 1 : 0) : v.rawInt());
                return true;
            }
            double d = 0;
            if (v.type() == VT::String) {
                bool ok = false;
                d = v.rawString().trimmed().toDouble(&ok);  // the server's own number form
                if (!ok) d = v.toDouble();                  // the regional form
            } else {
                d = v.toDouble();
            }
            if (clase == Clase::Entero || clase == Clase::EnteroCorto || clase == Clase::EnteroLargo)
                sqlite3_bind_int64(st, i, static_cast<qint64>(std::trunc(d)));
            else
                sqlite3_bind_double(st, i, d);
            return true;
        }
        case Clase::SinTipo:
            if (v.type() == VT::Date)
                textoBind(TextoIso(DeFechaHora(v.rawDate()), true));
            else if (v.type() == VT::Double || v.type() == VT::Currency)
                sqlite3_bind_double(st, i, v.toDouble());
            else if (v.isNumeric())
                sqlite3_bind_int64(st, i, v.rawInt());
            else
                textoBind(v.toString());
            return true;
        }
    } catch (const std::exception&) {
        error = QStringLiteral("Conversion failed when converting the value to the column's data type.");
        return false;
    }
    return true;
}

}  // namespace ado::sqlite
