// The ODBC provider's statements: each on its own statement handle with its time-out;
// as written (SQL Server, Oracle, the schema's scripts) or translated first (the
// server's traits say which); inside a transaction on a server whose failed statement
// would end it (PostgreSQL), each statement under a savepoint, so that a failed one
// leaves the transaction going as on the suite's server; and on a server that serves
// one result per connection, a streaming result read into memory before the next
// statement runs.
#include <deque>
#include "ado/cursor_retenido.h"
#include "ado/dialecto/lotes.h"
#include "ado/dialecto/ordenes_servidor.h"
#include "ado/odbc/clase_proveedor_odbc.h"
#include "ado/odbc/traduccion_postgresql.h"
#include "ado/recordset.h"
#include "base/error.h"

namespace ado::odbc {

namespace {

bool esModificacion(const QString& sql) {
    const QString p = dialecto::PrimeraPalabra(sql);
    return p == QLatin1String("INSERT") || p == QLatin1String("UPDATE") || p == QLatin1String("DELETE") ||
           p == QLatin1String("MERGE");
}

bool cambiaEsquema(const QString& sql) {
    const QString p = dialecto::PrimeraPalabra(sql);
    return p == QLatin1String("CREATE") || p == QLatin1String("ALTER") || p == QLatin1String("DROP");
}

}  // namespace

std::unique_ptr<Cursor> ProveedorOdbc::Ejecutar(const QString& sql, long plazo, long* afectados, Errors& errores) {
    if (cambiaEsquema(sql)) tablas_.clear();
    if (rasgos_->TraduceSentencias()) return ejecutarTraducido(sql, plazo, afectados, errores);
    return ejecutarComoSeEscribio(sql, plazo, afectados, errores);
}

void ProveedorOdbc::rechazarSegunda(const QString& sql, Errors& errores) const {
    const QString segunda = dialecto::SegundaSentencia(sql);
    if (!segunda.isEmpty()) {
        const RespuestaDeServidor r = rasgos_->SegundaSentencia(segunda);
        FallarOdbc(errores, {{r.sqlState, r.nativo, r.mensaje}}, dbms_);
    }
}

std::unique_ptr<Cursor> ProveedorOdbc::Consultar(const QString& sql, long plazo, Errors& errores) {
    rechazarSegunda(sql, errores);
    return Ejecutar(sql, plazo, nullptr, errores);
}

// Outside a transaction of the caller's, a SELECT the server can read through a
// cursor of its own is read in batches; anything else as Consultar runs it.
std::unique_ptr<Cursor> ProveedorOdbc::ConsultarHaciaAdelante(const QString& sql, long plazo, Errors& errores) {
    rechazarSegunda(sql, errores);
    if (nivel_ == 0 && rasgos_->TraduceSentencias()) {
        const std::vector<SentenciaPostgreSQL>& sentencias = TraducirPostgreSQLConMemoria(sql);
        if (sentencias.size() == 1 && sentencias.front().clase == dialecto::ClaseSentencia::Comun &&
            rasgos_->CursorEnLotes(sentencias.front().sql)) {
            plazoActual_ = plazo;
            return abrirEnLotes(sentencias.front().sql, sentencias.front().nombres, plazo, errores);
        }
    }
    return Ejecutar(sql, plazo, nullptr, errores);
}

void ProveedorOdbc::EjecutarNativo(const QString& sql, long plazo, Errors& errores) {
    tablas_.clear();
    long afectados = -1;
    auto cursor = ejecutarComoSeEscribio(sql, plazo, &afectados, errores);
    if (cursor) CursorRetenido descartado(*cursor, errores);
}

std::unique_ptr<Instruccion> ProveedorOdbc::instruccion(long plazo, Errors& errores) {
    liberarConexion(errores);
    auto st = std::make_unique<Instruccion>(enlace_);
    if (!st->get()) fallar(errores, SQL_HANDLE_DBC, enlace_->get());
    // the command time-out the README promises: a driver that cannot take it fails here
    if (plazo > 0)
        Comprobado(SQLSetStmtAttr(st->get(), SQL_ATTR_QUERY_TIMEOUT,
                                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(plazo)), 0),
                   [&] { fallar(errores, SQL_HANDLE_STMT, st->get()); });
    return st;
}

std::unique_ptr<Cursor> ProveedorOdbc::ejecutarComoSeEscribio(const QString& sql, long plazo, long* afectados,
                                                              Errors& errores, const QHash<QString, QString>& nombres) {
    auto st = instruccion(plazo, errores);
    TextoAncho texto(sql);
    SQLRETURN rc = SQLExecDirectW(st->get(), texto.get(), texto.largo());
    long total = -1;
    for (;;) {
        if (rc == SQL_NO_DATA) {
            if (esModificacion(sql)) total = total < 0 ? 0 : total;
        } else if (!SQL_SUCCEEDED(rc)) {
            fallar(errores, SQL_HANDLE_STMT, st->get());
        } else {
            SQLSMALLINT columnas = 0;
            Comprobado(SQLNumResultCols(st->get(), &columnas), [&] { fallar(errores, SQL_HANDLE_STMT, st->get()); });
            if (columnas > 0) {
                if (afectados) *afectados = total;
                const bool unResultado = rasgos_->UnResultadoPorConexion();
                std::function<void(SQLHSTMT)> alTerminar;
                if (unResultado)
                    // the results after the first are read to their end and dropped
                    alTerminar = [](SQLHSTMT h) {
                        while (SQL_SUCCEEDED(SQLMoreResults(h))) {
                        }
                    };
                auto cursor = std::make_unique<CursorOdbc>(std::move(st), dbms_, nombres, std::move(alTerminar));
                if (unResultado) {
                    activo_ = cursor.get();
                    cursor->AlSoltar([this](CursorOdbc* c) {
                        if (activo_ == c) activo_ = nullptr;
                    });
                }
                return cursor;
            }
            SQLLEN filas = -1;
            Comprobado(SQLRowCount(st->get(), &filas), [&] { fallar(errores, SQL_HANDLE_STMT, st->get()); });
            if (filas >= 0 && esModificacion(sql)) total = (total < 0 ? 0 : total) + static_cast<long>(filas);
        }
        if (rc == SQL_NO_DATA) break;
        rc = SQLMoreResults(st->get());
        if (rc == SQL_NO_DATA) break;
    }
    if (afectados) *afectados = total;
    return nullptr;
}

std::unique_ptr<Cursor> ProveedorOdbc::ejecutarTraducido(const QString& tsql, long plazo, long* afectados,
                                                         Errors& errores) {
    const std::vector<SentenciaPostgreSQL> sentencias = TraducirPostgreSQLConMemoria(tsql);
    std::unique_ptr<Cursor> resultado;
    long total = -1;
    for (size_t k = 0; k < sentencias.size(); ++k) {
        const SentenciaPostgreSQL& s = sentencias[k];
        switch (s.clase) {
        case dialecto::ClaseSentencia::IniciarTransaccion:
            IniciarTransaccion(plazo, errores);
            continue;
        case dialecto::ClaseSentencia::ConfirmarTransaccion:
            ConfirmarTransaccion(plazo, errores);
            continue;
        case dialecto::ClaseSentencia::DeshacerTransaccion:
            DeshacerTransaccion(errores);
            continue;
        case dialecto::ClaseSentencia::SinEfecto:
            continue;
        case dialecto::ClaseSentencia::Comun:
            break;
        }
        plazoActual_ = plazo;
        if (ResponderComoPostgreSQL(*this, s.original, errores)) continue;
        if (s.sql.isEmpty()) continue;
        const bool ultima = k + 1 == sentencias.size();
        long filas = -1;
        std::unique_ptr<Cursor> cursor = bajoPuntoDeRetorno(
            [&] { return ejecutarComoSeEscribio(s.sql, plazo, &filas, errores, s.nombres); }, errores);
        if (filas >= 0) total = (total < 0 ? 0 : total) + filas;
        if (cursor) TomarResultado(resultado, std::move(cursor), ultima, errores);
    }
    if (afectados) *afectados = total;
    return resultado;
}

// Inside a transaction, a statement that fails is undone alone and the transaction
// goes on (PostgreSQL would otherwise refuse every later statement of it).
std::unique_ptr<Cursor> ProveedorOdbc::bajoPuntoDeRetorno(const std::function<std::unique_ptr<Cursor>()>& paso,
                                                          Errors& errores) {
    if (nivel_ == 0) return paso();
    EjecutarDirecto(QStringLiteral("SAVEPOINT rm_sentencia"), errores);
    try {
        auto cursor = paso();
        if (cursor) cursor = std::make_unique<CursorRetenido>(*cursor, errores);
        EjecutarDirecto(QStringLiteral("RELEASE SAVEPOINT rm_sentencia"), errores);
        return cursor;
    } catch (const base::Error&) {
        Errors aparte;
        try {
            EjecutarDirecto(QStringLiteral("ROLLBACK TO SAVEPOINT rm_sentencia"), aparte);
        } catch (const base::Error&) {
        }
        throw;
    }
}

// A server that serves one result at a time per connection: a statement sent while a
// recordset still streams its rows first has those rows read into memory (as ADO on
// SQL Server would otherwise open a second connection).
void ProveedorOdbc::liberarConexion(Errors& errores) {
    if (!activo_) return;
    CursorOdbc* c = activo_;
    activo_ = nullptr;
    c->Retener(errores);
}

bool ProveedorOdbc::HayFila(const QString& sql, const QString& parametro, Errors& errores) {
    auto st = instruccion(plazoActual_, errores);
    Parametro p;
    QString error;
    PrepararParametro(base::Variant(parametro), ClaseOdbc::Texto, SQL_WVARCHAR, p, error);
    if (!SQL_SUCCEEDED(EnlazarParametro(st->get(), 1, p))) fallar(errores, SQL_HANDLE_STMT, st->get());
    TextoAncho texto(sql);
    if (!SQL_SUCCEEDED(SQLExecDirectW(st->get(), texto.get(), texto.largo())))
        fallar(errores, SQL_HANDLE_STMT, st->get());
    const SQLRETURN rc = SQLFetch(st->get());
    if (rc == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(rc)) fallar(errores, SQL_HANDLE_STMT, st->get());
    return true;
}

void ProveedorOdbc::EjecutarDirecto(const QString& sql, Errors& errores) {
    ejecutarComoSeEscribio(sql, plazoActual_, nullptr, errores);
}

}  // namespace ado::odbc
