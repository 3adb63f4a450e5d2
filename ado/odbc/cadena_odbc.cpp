// ADO connection strings -> ODBC connection strings (see cadena_odbc.h).
#include "ado/odbc/cadena_odbc.h"

#include <QRegularExpression>
#include "ado/provider.h"

namespace ado::odbc {

namespace {

// The prefix a Server value carries to name an odbc.ini data source. FormaDeCadena matches it
// case-insensitively and ArmarCadenaOdbc cuts exactly its length, so "ODBC:empresa" gives the data
// source "empresa".
const QString kPrefijoOrigen = QStringLiteral("odbc:");

// The test ignores case, so "sqloledb.1" counts as the SQLOLEDB form just as "SQLOLEDB" does.
bool empieza(const QString& texto, const char* prefijo) {
    return texto.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

// "Server" wins over "Data Source". A Server key that is absent or has an empty value both fall
// back to Data Source.
QString servidorDe(const QString& cadena) {
    QString s = ValorDeCadena(cadena, QStringLiteral("Server"));
    if (s.isEmpty()) s = ValorDeCadena(cadena, QStringLiteral("Data Source"));
    return s;
}

// Keys are tried in the order given and the first non-empty value is returned. A key present with
// an empty value is skipped like an absent one, so the result is empty only when every key gives
// nothing.
QString primeroDe(const QString& cadena, std::initializer_list<const char*> claves) {
    for (const char* c : claves) {
        const QString v = ValorDeCadena(cadena, QLatin1String(c));
        if (!v.isEmpty()) return v;
    }
    return QString();
}

// Builds one "KEY=value;" item with the value braced when needed, e.g. item("PWD", "a;b") gives
// "PWD={a;b};".
QString item(const char* clave, const QString& valor) {
    return QLatin1String(clave) + QLatin1Char('=') + ValorOdbc(valor) + QLatin1Char(';');
}

// "ODBC Driver 18 for SQL Server" -> 18
int version(const QString& nombre) {
    // Only the first run of digits counts: "ODBC Driver 18 for SQL Server" gives 18, and "SQL
    // Server" with no digits gives 0.
    static const QRegularExpression numero(QStringLiteral("(\\d+)"));
    const auto m = numero.match(nombre);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A preferred name matches case-insensitively and wins outright, coming back in the installed
// spelling. When it is not installed, scoring decides. A score of 0 is never chosen, so the result
// is empty when no driver scores.
QString elegir(const QStringList& controladores, const QString& preferido,
               const std::function<int(const QString&)>& puntaje) {
    if (!preferido.trimmed().isEmpty()) {
        for (const QString& c : controladores)
            if (c.compare(preferido.trimmed(), Qt::CaseInsensitive) == 0) return c;
    }
    QString mejor;
    int mejorPuntaje = 0;
    for (const QString& c : controladores) {
        const int p = puntaje(c);
        // The strict comparison keeps the first listed driver among equal scores.
        if (p > mejorPuntaje) {
            mejor = c;
            mejorPuntaje = p;
        }
    }
    return mejor;
}

}  // namespace

QString ValorOdbc(const QString& valor) {
    // Bracing is needed for ";", "{", "}", "=" or a blank at either end. An empty value is
    // returned as it is.
    const bool llaves = valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('{')) ||
                        valor.contains(QLatin1Char('}')) || valor.contains(QLatin1Char('=')) ||
                        (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()));
    if (!llaves) return valor;
    // Inner closing braces are doubled, e.g. "a}b;" becomes "{a}}b;}".
    return QLatin1Char('{') + QString(valor).replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

FormaOdbc FormaDeCadena(const QString& cadenaAdo) {
    const QString proveedor = ValorDeCadena(cadenaAdo, QStringLiteral("Provider"));
    // The Oracle providers are checked before the SQL Server list. Any other non-empty provider
    // outside that list is Ninguna.
    if (empieza(proveedor, "OraOLEDB") || empieza(proveedor, "MSDAORA")) return FormaOdbc::Oracle;
    const bool formaSqlServer = proveedor.isEmpty() || empieza(proveedor, "SQLOLEDB") ||
                                empieza(proveedor, "SQLNCLI") || empieza(proveedor, "MSOLEDBSQL");
    if (!formaSqlServer) return FormaOdbc::Ninguna;
    const QString servidor = servidorDe(cadenaAdo);
    // The "odbc:" test runs before the empty and "sqlite" tests, so "odbc:" followed by no name is
    // still OrigenDeDatos and is rejected later in ArmarCadenaOdbc.
    if (servidor.startsWith(kPrefijoOrigen, Qt::CaseInsensitive)) return FormaOdbc::OrigenDeDatos;
    if (servidor.isEmpty() || servidor.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return FormaOdbc::Ninguna;
    return FormaOdbc::SqlServer;
}

QString ControladorSqlServer(const QStringList& controladores, const QString& preferido) {
    // Exactly "FreeTDS" scores 1000, above any "SQL Server" name whose version is below 900. "ODBC
    // Driver 18 for SQL Server" scores 118 and driver 17 scores 117. A name such as "FreeTDS 1.3"
    // only contains "TDS", so it scores 10.
    return elegir(controladores, preferido, [](const QString& c) {
        if (c.compare(QLatin1String("FreeTDS"), Qt::CaseInsensitive) == 0) return 1000;
        if (c.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive)) return 100 + version(c);
        if (c.contains(QLatin1String("TDS"), Qt::CaseInsensitive)) return 10;
        return 0;
    });
}

QString ControladorOracle(const QStringList& controladores, const QString& preferido) {
    return elegir(controladores, preferido, [](const QString& c) {
        // A name holding "Oracle" scores 100 plus its first number, e.g. "Oracle 21 ODBC driver"
        // gives 121. Every other name scores 0.
        return c.contains(QLatin1String("Oracle"), Qt::CaseInsensitive) ? 100 + version(c) : 0;
    });
}

CadenaOdbc ArmarCadenaOdbc(const QString& cadenaAdo, const QStringList& controladores,
                           const QString& preferidoSqlServer, const QString& preferidoOracle) {
    // On every failure path r.cadena stays empty, which AbrirProveedorOdbc tests. destino and base
    // are filled before the driver check, but for Ninguna they stay empty.
    CadenaOdbc r;
    const QString usuario = primeroDe(cadenaAdo, {"UId", "User Id", "User ID", "UID"});
    const QString clave = primeroDe(cadenaAdo, {"Pwd", "Password", "PWD"});
    switch (FormaDeCadena(cadenaAdo)) {
    case FormaOdbc::Ninguna:
        r.error = QStringLiteral("La cadena de conexión no corresponde a un servidor ODBC.");
        return r;
    case FormaOdbc::OrigenDeDatos: {
        // "odbc: empresa " becomes "empresa" once the prefix is cut and the rest trimmed.
        const QString origen = servidorDe(cadenaAdo).mid(kPrefijoOrigen.size()).trimmed();
        r.base = primeroDe(cadenaAdo, {"Database", "Initial Catalog"});
        r.destino = QStringLiteral("el origen de datos ODBC \"%1\"").arg(origen);
        if (origen.isEmpty()) {
            r.error = QStringLiteral("Falta el nombre del origen de datos ODBC después de \"odbc:\".");
            return r;
        }
        // UID and PWD are written even when empty, e.g. "DSN=empresa;UID=;PWD=;". DATABASE is
        // written only when named.
        r.cadena = item("DSN", origen) + item("UID", usuario) + item("PWD", clave);
        if (!r.base.isEmpty()) r.cadena += item("DATABASE", r.base);
        return r;
    }
    case FormaOdbc::SqlServer: {
        const QString controlador = ControladorSqlServer(controladores, preferidoSqlServer);
        QString servidor = servidorDe(cadenaAdo);
        // "tcp:db1" becomes "db1". The four characters are the length of "tcp:".
        if (servidor.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)) servidor = servidor.mid(4);
        r.base = primeroDe(cadenaAdo, {"Database", "Initial Catalog"});
        r.destino = QStringLiteral("el servidor SQL Server \"%1\"").arg(servidor);
        if (controlador.isEmpty()) {
            r.error = QStringLiteral(
                "No hay un controlador ODBC de SQL Server instalado (en Debian: el paquete tdsodbc, "
                "controlador \"FreeTDS\").");
            return r;
        }
        r.destino += QStringLiteral(", controlador %1").arg(controlador);
        // The driver name goes between braces as installed, without ValorOdbc.
        r.cadena = QStringLiteral("DRIVER={") + controlador + QStringLiteral("};");
        // Any chosen driver whose name lacks "SQL Server" is treated as FreeTDS, including one
        // picked only for holding "TDS" or named as the preferred driver.
        const bool freetds = !controlador.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
        // SQL Server's own "host,port"; FreeTDS takes the port apart.
        const int coma = static_cast<int>(servidor.indexOf(QLatin1Char(',')));
        // "db1,1433" becomes SERVER=db1;PORT=1433; for FreeTDS. A leading comma (coma 0), or a
        // driver holding "SQL Server", passes the whole value as SERVER.
        if (freetds && coma > 0) {
            r.cadena += item("SERVER", servidor.left(coma).trimmed()) + item("PORT", servidor.mid(coma + 1).trimmed());
        } else {
            r.cadena += item("SERVER", servidor);
        }
        if (!r.base.isEmpty()) r.cadena += item("DATABASE", r.base);
        r.cadena += item("UID", usuario) + item("PWD", clave);
        if (freetds) r.cadena += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        return r;
    }
    case FormaOdbc::Oracle: {
        const QString controlador = ControladorOracle(controladores, preferidoOracle);
        // The Oracle form reads Data Source only, never Server, and reports it as the base.
        const QString origen = ValorDeCadena(cadenaAdo, QStringLiteral("Data Source"));
        r.base = origen;
        r.destino = QStringLiteral("el origen de datos Oracle \"%1\"").arg(origen);
        if (controlador.isEmpty()) {
            r.error = QStringLiteral(
                "No hay un controlador ODBC de Oracle instalado: instale el de Oracle (Instant "
                "Client ODBC) y regístrelo en odbcinst.ini.");
            return r;
        }
        r.destino += QStringLiteral(", controlador %1").arg(controlador);
        r.cadena = QStringLiteral("DRIVER={") + controlador + QStringLiteral("};") + item("DBQ", origen) +
                   item("UID", usuario) + item("PWD", clave);
        return r;
    }
    }
    return r;
}

}  // namespace ado::odbc
