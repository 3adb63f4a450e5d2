// The ODBC provider's connection: the connection handle opened with the login
// time-out, the server's traits chosen from the DBMS the driver reports, the session
// set up as those traits say, transactions by switching the connection's autocommit off
// and ending them with SQLEndTran, the change of database (USE) by a new connection to
// the same server, and every driver failure turned into the connection's Errors.
#include "ado/odbc/proveedor_odbc.h"

#include <QRegularExpression>
#include "ado/odbc/clase_proveedor_odbc.h"
#include "base/error.h"

namespace ado::odbc {

namespace {

// The DBMS name is checked in order, e.g. "Microsoft SQL Server" gives SqlServer. An unrecognised
// name gives Otro.
Dbms dbmsDeNombre(const QString& nombre) {
    if (nombre.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive)) return Dbms::SqlServer;
    if (nombre.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) return Dbms::PostgreSQL;
    if (nombre.contains(QLatin1String("Oracle"), Qt::CaseInsensitive)) return Dbms::Oracle;
    return Dbms::Otro;
}

std::shared_ptr<const RasgosServidor> rasgosDe(Dbms dbms, const QString& nombre) {
    switch (dbms) {
    case Dbms::SqlServer:
        return RasgosSqlServer();
    case Dbms::PostgreSQL:
        return RasgosPostgreSQL();
    case Dbms::Oracle:
        return RasgosOracle();
    case Dbms::Otro:
        break;
    }
    // Only the Otro case passes the reported name on, so those traits can depend on it.
    return RasgosDeOtroServidor(nombre);
}

QString textoInfo(SQLHDBC dbc, SQLUSMALLINT info) {
    SQLWCHAR texto[256] = {};
    SQLSMALLINT bytes = 0;
    // On failure the result is empty. The byte count is turned into wide units and capped at 255,
    // so a truncated answer stays inside the buffer; e.g. 40 bytes with 2-byte SQLWCHAR gives 20
    // units.
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, info, texto, sizeof texto, &bytes))) return QString();
    return DeAncho(texto, std::min<qsizetype>(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), 255));
}

QString catalogoActual(SQLHDBC dbc) {
    SQLWCHAR texto[256] = {};
    SQLINTEGER bytes = 0;
    // A driver without this attribute gives an empty name, which prepararSesion replaces with the
    // named database.
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(dbc, SQL_ATTR_CURRENT_CATALOG, texto, sizeof texto, &bytes)))
        return QString();
    return DeAncho(texto, std::min<qsizetype>(bytes / static_cast<SQLINTEGER>(sizeof(SQLWCHAR)), 255));
}

// The ODBC string with its DATABASE item set to `base`.
QString conBase(const QString& cadena, const QString& base) {
    // The pattern matches a DATABASE item whose value is either braced, with "}}" inside, or plain
    // up to the next ";". Group 1 keeps the separator before it.
    static const QRegularExpression item(QStringLiteral("(^|;)\\s*DATABASE\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}|[^;]*);?"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString r = cadena;
    // "DSN=x;DATABASE=a;PWD=p;" becomes "DSN=x;PWD=p;", and "DATABASE=b;" is then appended.
    r.replace(item, QStringLiteral("\\1"));
    // A trailing ";" is added when missing so the new item stays separate.
    if (!r.isEmpty() && !r.endsWith(QLatin1Char(';'))) r += QLatin1Char(';');
    return r + QStringLiteral("DATABASE=") + ValorOdbc(base) + QLatin1Char(';');
}

}  // namespace

void FallarConTexto(Errors& errores, const char* estado, long numero, long nativo, const QString& texto) {
    LanzarProveedor(errores, ErrorDeProveedor(QLatin1String(estado), numero, nativo, texto, FuenteOdbc()));
}

ProveedorOdbc::ProveedorOdbc(std::shared_ptr<Entorno> entorno, QString cadena, QString destino)
    : entorno_(std::move(entorno)),
      cadena_(std::move(cadena)),
      destino_(std::move(destino)),
      rasgos_(RasgosDeOtroServidor(QString())) {}

void ProveedorOdbc::Conectar(long plazo, const QString& baseNombrada, Errors& errores) {
    // The order matters here. The time-out must be stored before abrirEnlace reads it, the DBMS
    // name must be known before the traits are chosen, and the traits must be set before
    // prepararSesion uses them. baseNombrada_ must also be set before prepararSesion, which falls
    // back to it.
    plazoConexion_ = plazo;
    baseNombrada_ = baseNombrada;
    enlace_ = abrirEnlace(cadena_, errores);
    const QString nombreDbms = textoInfo(enlace_->get(), SQL_DBMS_NAME);
    dbms_ = dbmsDeNombre(nombreDbms);
    rasgos_ = rasgosDe(dbms_, nombreDbms);
    prepararSesion(errores);
}

bool ProveedorOdbc::EsLaBase(const QString& nombre) const {
    return nombre.trimmed().compare(base_.trimmed(), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<Enlace> ProveedorOdbc::abrirEnlace(const QString& cadena, Errors& errores) {
    auto enlace = std::make_shared<Enlace>(entorno_);
    if (!enlace->get())
        FallarConTexto(errores, "HY001", E_FAIL, 0,
                       QStringLiteral("El administrador ODBC no pudo reservar la conexión."));
    // A time-out of zero or less becomes 0. ODBC takes integer attributes through the pointer
    // argument, hence the casts.
    const auto plazo = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(plazoConexion_ > 0 ? plazoConexion_ : 0));
    Comprobado(SQLSetConnectAttr(enlace->get(), SQL_ATTR_LOGIN_TIMEOUT, plazo, 0),
               [&] { fallar(errores, SQL_HANDLE_DBC, enlace->get()); });
    // the time-out of calls other than queries: psqlODBC has none (HYC00), and every
    // statement carries its own query time-out, checked in instruccion()
    SinComprobar(SQLSetConnectAttr(enlace->get(), SQL_ATTR_CONNECTION_TIMEOUT, plazo, 0),
                 "optional; statements keep their own time-out");
    TextoAncho texto(cadena);
    const SQLRETURN rc =
        SQLDriverConnectW(enlace->get(), nullptr, texto.get(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        std::vector<Diagnostico> registros = LeerDiagnosticos(SQL_HANDLE_DBC, enlace->get());
        // A failure with no records still reports 08001 naming the target.
        if (registros.empty())
            registros.push_back({QStringLiteral("08001"), 0, QStringLiteral("No se pudo conectar con ") + destino_});
        std::vector<Error> r;
        for (const Diagnostico& d : registros) {
            Error e = ErrorDeDiagnostico(d, dbms_);
            // Every record's Number is forced to E_FAIL, while each keeps its own SQLSTATE.
            e.Number = E_FAIL;  // every failure to connect is one for the suite's code
            r.push_back(e);
        }
        // The target is appended to the first description only.
        r.front().Description += QStringLiteral(" (") + destino_ + QLatin1Char(')');
        LanzarProveedor(errores, r);
    }
    // The connection is marked connected only after the driver call succeeded.
    enlace->MarcarConectado();
    return enlace;
}

void ProveedorOdbc::prepararSesion(Errors& errores) {
    base_ = catalogoActual(enlace_->get());
    if (base_.isEmpty()) base_ = baseNombrada_;  // a driver that does not tell it
    esquema_.clear();
    // The schema becomes whatever the traits' session set-up returns for this connection.
    esquema_ = rasgos_->PrepararSesion(*this, errores);
}

std::vector<base::Variant> ProveedorOdbc::PrimeraFila(const QString& sql, Errors& errores) {
    // PrimeraFila uses the connection time-out. It returns an empty vector when the statement has
    // no result set or no row.
    auto cursor = ejecutarComoSeEscribio(sql, plazoConexion_, nullptr, errores);
    std::vector<base::Variant> r;
    if (cursor && cursor->Siguiente(errores))
        for (size_t c = 0; c < cursor->Columnas().size(); ++c) r.push_back(cursor->Valor(static_cast<int>(c)));
    return r;
}

void ProveedorOdbc::RechazarConexion(const QString& texto, Errors& errores) {
    FallarConTexto(errores, "08001", E_FAIL, 0, texto + QStringLiteral(" (") + destino_ + QLatin1Char(')'));
}

long ProveedorOdbc::IniciarTransaccion(long, Errors& errores) {
    // Only the outermost start switches autocommit off. Nested starts just raise the level, and
    // the level reached is returned (1, 2, ...).
    if (nivel_ == 0) autocommit(false, errores);
    return ++nivel_;
}

void ProveedorOdbc::ConfirmarTransaccion(long, Errors& errores) {
    if (nivel_ == 0) FallarSinTransaccion(errores, true, FuenteOdbc());
    // Only the outermost confirmation ends the transaction. Inner ones only lower the level.
    if (nivel_ == 1) terminarTransaccion(SQL_COMMIT, errores);
    --nivel_;
}

void ProveedorOdbc::DeshacerTransaccion(Errors& errores) {
    if (nivel_ == 0) FallarSinTransaccion(errores, false, FuenteOdbc());
    // A rollback drops every level at once. The level is zeroed before the driver call, so a
    // failing end leaves no level counted.
    nivel_ = 0;
    terminarTransaccion(SQL_ROLLBACK, errores);
}

void ProveedorOdbc::autocommit(bool si, Errors& errores) {
    const SQLRETURN rc =
        SQLSetConnectAttr(enlace_->get(), SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(si ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    if (!SQL_SUCCEEDED(rc)) fallar(errores, SQL_HANDLE_DBC, enlace_->get());
}

void ProveedorOdbc::terminarTransaccion(SQLSMALLINT como, Errors& errores) {
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, enlace_->get(), como);
    const bool bien = SQL_SUCCEEDED(rc);
    std::vector<Diagnostico> registros;
    // Diagnostics are read before SQLSetConnectAttr, which would replace the handle's records.
    if (!bien) registros = LeerDiagnosticos(SQL_HANDLE_DBC, enlace_->get());
    // the failure of the transaction's end, when there is one, is the one reported
    const SQLRETURN vuelta =
        SQLSetConnectAttr(enlace_->get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    // Autocommit is switched back on in any case. Its own failure is reported only when the end
    // itself succeeded.
    if (bien) Comprobado(vuelta, [&] { fallar(errores, SQL_HANDLE_DBC, enlace_->get()); });
    if (!bien) {
        if (registros.empty())
            registros.push_back({QStringLiteral("HY000"), 0, QStringLiteral("No se pudo terminar la transacción.")});
        FallarOdbc(errores, registros, dbms_);
    }
}

void ProveedorOdbc::CambiarBase(const QString& nombreBase, Errors& errores) {
    // Naming the current database, in any case, does nothing.
    if (nombreBase.compare(base_, Qt::CaseInsensitive) == 0) return;
    if (nivel_ > 0)
        FallarConTexto(errores, "25000", DB_E_ERRORSINCOMMAND, 226,
                       QStringLiteral("No se permite la instrucción USE dentro de una transacción."));
    // The change opens a second connection to the same string with DATABASE replaced. The old
    // connection stays in place until the new one opens.
    const QString cadena = conBase(cadena_, nombreBase);
    std::shared_ptr<Enlace> otro;
    try {
        otro = abrirEnlace(cadena, errores);
    } catch (const base::Error&) {
        // Only the first record's 3D000 is turned into the "does not exist" failure. Any other
        // failure is rethrown as it came.
        const bool noExiste = errores.Count() > 0 && errores.Item(0).SQLState == QLatin1String("3D000");
        if (!noExiste) throw;
        FallarConTexto(errores, "08004", E_FAIL, 911,
                       QStringLiteral("La base de datos \"%1\" no existe.").arg(nombreBase));
    }
    enlace_ = std::move(otro);
    // State tied to the old connection is replaced: a fresh cursor registry and an emptied table
    // cache. cadena_ keeps the new string so later changes start from it.
    cursores_ = std::make_shared<CursoresDelEnlace>();
    cadena_ = cadena;
    baseNombrada_ = nombreBase;
    tablas_.clear();
    prepararSesion(errores);
}

void ProveedorOdbc::fallar(Errors& errores, SQLSMALLINT tipo, SQLHANDLE h) {
    // Without a connection, SQL_NULL_HDBC is passed, so the dead-connection check is skipped.
    FallarEnEnlace(errores, tipo, h, enlace_ ? enlace_->get() : SQL_NULL_HDBC, destino_, dbms_);
}

void FallarEnEnlace(Errors& errores, SQLSMALLINT tipo, SQLHANDLE h, SQLHDBC enlace, const QString& destino, Dbms dbms) {
    std::vector<Diagnostico> registros = LeerDiagnosticos(tipo, h);
    SQLUINTEGER muerta = SQL_CD_FALSE;
    // The 08S01 record is put first only when the driver says the connection is dead and the first
    // record is not already a connection-lost state.
    if (enlace && SQL_SUCCEEDED(SQLGetConnectAttr(enlace, SQL_ATTR_CONNECTION_DEAD, &muerta, 0, nullptr)) &&
        muerta == SQL_CD_TRUE && (registros.empty() || !EsConexionPerdida(registros.front().sqlState)))
        registros.insert(registros.begin(),
                         {QStringLiteral("08S01"), 0, QStringLiteral("Se perdió la conexión con ") + destino});
    // No records at all still yields one generic HY000 record.
    if (registros.empty())
        registros.push_back(
            {QStringLiteral("HY000"), 0, QStringLiteral("El controlador ODBC informó un error sin detalle.")});
    FallarOdbc(errores, registros, dbms);
}

QStringList ControladoresInstalados() {
    QStringList r;
    // Enumerating the drivers uses its own temporary environment. An environment that cannot be
    // allocated gives an empty list.
    Entorno entorno;
    if (!entorno.get()) return r;
    SQLWCHAR nombre[256];
    SQLWCHAR atributos[1024];
    SQLSMALLINT largoNombre = 0, largoAtributos = 0;
    SQLUSMALLINT direccion = SQL_FETCH_FIRST;
    // The loop stops at SQL_NO_DATA or any failure. Names are cut to 255 units.
    while (SQL_SUCCEEDED(
        SQLDriversW(entorno.get(), direccion, nombre, 256, &largoNombre, atributos, 1024, &largoAtributos))) {
        r << DeAncho(nombre, std::min<qsizetype>(largoNombre, 255));
        direccion = SQL_FETCH_NEXT;
    }
    return r;
}

std::unique_ptr<Provider> AbrirProveedorOdbc(const QString& cadenaAdo, long plazo, Errors& errores) {
    // The environment variables only take effect when the named driver is installed.
    const CadenaOdbc c =
        ArmarCadenaOdbc(cadenaAdo, ControladoresInstalados(), qEnvironmentVariable("ZORVSUITE_ODBC_SQLSERVER"),
                        qEnvironmentVariable("ZORVSUITE_ODBC_ORACLE"));
    // An empty cadena fails with IM002 and the reason ArmarCadenaOdbc gave, before any environment
    // is allocated.
    if (c.cadena.isEmpty()) FallarConTexto(errores, "IM002", E_FAIL, 0, c.error);
    auto entorno = std::make_shared<Entorno>();
    if (!entorno->get())
        FallarConTexto(errores, "HY001", E_FAIL, 0,
                       QStringLiteral("No se pudo iniciar el administrador de controladores ODBC."));
    auto p = std::make_unique<ProveedorOdbc>(std::move(entorno), c.cadena, c.destino);
    p->Conectar(plazo, c.base, errores);
    return p;
}

}  // namespace ado::odbc
