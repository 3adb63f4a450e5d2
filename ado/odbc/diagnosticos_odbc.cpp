// ODBC diagnostic records -> Errors (see diagnosticos_odbc.h).
#include "ado/odbc/diagnosticos_odbc.h"

#include <QRegularExpression>
#include "ado/odbc/manejadores_odbc.h"

namespace ado::odbc {

namespace {

// SQLSTATE -> the SQL Server native code of the same failure, for servers whose driver
// gives no such code.
long nativoComoSqlServer(const QString& estado) {
    static const struct {
        const char* estado;
        long nativo;
    } tabla[] = {
        {"42P01", 208},  {"42703", 207},   {"42P07", 2714},  {"42710", 2714}, {"42P06", 2714}, {"42701", 2705},
        {"23505", 2627}, {"23502", 515},   {"23503", 547},   {"23514", 547},  {"22001", 8152}, {"42601", 102},
        {"42883", 195},  {"22007", 241},   {"22008", 242},   {"22P02", 245},  {"22003", 8115}, {"22012", 8134},
        {"3D000", 4060}, {"28P01", 18456}, {"28000", 18456}, {"55P03", 1222}, {"40P01", 1205}, {"42501", 229},
        {"08001", 17},   {"08006", 17},    {"42S02", 208},   {"42S01", 2714}, {"42S22", 207},
    };
    for (const auto& f : tabla)
        if (estado == QLatin1String(f.estado)) return f.nativo;
    return 0;
}

long numeroAdo(const QString& estado) {
    const QString clase = estado.left(2);
    if (EsConexionPerdida(estado) || clase == QLatin1String("28") || clase == QLatin1String("3D") ||
        clase == QLatin1String("IM") || estado == QLatin1String("HYT01"))
        return E_FAIL;
    if (estado == QLatin1String("HYT00") || estado == QLatin1String("57014") || estado == QLatin1String("55P03"))
        return DB_E_ABORTLIMITREACHED;
    if (estado == QLatin1String("42S02") || estado == QLatin1String("42P01")) return DB_E_NOTABLE;
    if (clase == QLatin1String("23")) return DB_E_INTEGRITYVIOLATION;
    return DB_E_ERRORSINCOMMAND;
}

// The driver's text without the "[vendor][driver]" tags, PostgreSQL's severity word and
// psqlODBC's closing line.
QString textoLimpio(QString m) {
    static const QRegularExpression etiquetas(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    static const QRegularExpression severidad(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    m.remove(etiquetas);
    m.remove(severidad);
    for (const char* cola : {";\nError while executing the query", "\nError while executing the query"})
        if (m.endsWith(QLatin1String(cola))) m.chop(static_cast<int>(qstrlen(cola)));
    return m.trimmed();
}

}  // namespace

bool EsConexionPerdida(const QString& sqlState) {
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

std::vector<Diagnostico> LeerDiagnosticos(SQLSMALLINT tipo, SQLHANDLE h) {
    std::vector<Diagnostico> r;
    if (!h) return r;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLSMALLINT largo = 0;
        std::vector<SQLWCHAR> mensaje(1024);
        SQLRETURN rc = SQLGetDiagRecW(tipo, h, i, estado, &nativo, mensaje.data(),
                                      static_cast<SQLSMALLINT>(mensaje.size()), &largo);
        if (rc == SQL_SUCCESS_WITH_INFO && largo >= static_cast<SQLSMALLINT>(mensaje.size())) {
            mensaje.resize(static_cast<size_t>(largo) + 1);
            rc = SQLGetDiagRecW(tipo, h, i, estado, &nativo, mensaje.data(), static_cast<SQLSMALLINT>(mensaje.size()),
                                &largo);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        r.push_back({DeAncho(estado, 5), static_cast<long>(nativo),
                     DeAncho(mensaje.data(), std::min<qsizetype>(largo, static_cast<qsizetype>(mensaje.size()) - 1))});
    }
    return r;
}

Error ErrorDeDiagnostico(const Diagnostico& d, Dbms dbms) {
    Error e;
    e.SQLState = d.sqlState;
    e.Number = numeroAdo(d.sqlState);
    e.NativeError = dbms == Dbms::PostgreSQL ? nativoComoSqlServer(d.sqlState) : d.nativo;
    e.Description = textoLimpio(d.mensaje);
    e.Source = FuenteOdbc();
    return e;
}

void FallarOdbc(Errors& errores, const std::vector<Diagnostico>& registros, Dbms dbms) {
    std::vector<Error> r;
    for (const Diagnostico& d : registros) r.push_back(ErrorDeDiagnostico(d, dbms));
    LanzarProveedor(errores, r);
}

void FallarOdbc(Errors& errores, SQLSMALLINT tipo, SQLHANDLE h, Dbms dbms, const QString& siNoHay) {
    std::vector<Diagnostico> registros = LeerDiagnosticos(tipo, h);
    if (registros.empty()) registros.push_back({QStringLiteral("HY000"), 0, siNoHay});
    FallarOdbc(errores, registros, dbms);
}

}  // namespace ado::odbc
