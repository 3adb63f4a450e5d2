// What tells one kind of server from another, held in one object per kind (SQLite,
// SQL Server, PostgreSQL, Oracle, and any other server an ODBC driver reaches): how a
// name is written so that the server takes it exactly as given, how a row write returns
// the row as stored, what a new session needs before the suite's statements, the
// server's own words when one statement was expected and a batch came, and whether a
// connection serves one result at a time. The providers ask these objects instead of
// testing which server they talk to.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>
#include "ado/errors.h"
#include "base/variant.h"

namespace ado {

// A failure as the server itself reports it.
struct RespuestaDeServidor {
    QString sqlState;
    long nativo = 0;
    QString mensaje;
};

// What the set-up of a new session needs of the connection it prepares.
class SesionNueva {
  public:
    virtual ~SesionNueva() = default;
    // Runs `sql`, written in the server's own language, and returns its first row
    // (empty when it returns none).
    virtual std::vector<base::Variant> PrimeraFila(const QString& sql, Errors& errores) = 0;
    virtual void EjecutarDirecto(const QString& sql, Errors& errores) = 0;
    // Refuses the connection with `texto` (followed by the destination).
    [[noreturn]] virtual void RechazarConexion(const QString& texto, Errors& errores) = 0;
};

class RasgosServidor {
  public:
    virtual ~RasgosServidor() = default;

    // "sqlite", "sqlserver", "postgresql", "oracle", or the name the server gives itself.
    virtual QString Clase() const = 0;

    // A table or column name written so that the server takes it as it is (case and
    // blanks kept): between double quotes, a double quote inside doubled.
    virtual QString Nombre(const QString& nombre) const;

    // The clauses that make an INSERT or UPDATE return the row as stored: `Antes` goes
    // before VALUES (INSERT) or WHERE (UPDATE), `AlFinal` at the end of the statement.
    // `columnas` are already written with Nombre(). Both empty: the server has no such
    // clause and the provider reads the row back itself.
    virtual QString DevueltasAntes(const QStringList& columnas) const;
    virtual QString DevueltasAlFinal(const QStringList& columnas) const;

    // The server's own answer to a text holding `segunda` after the one statement
    // expected: SQL Server's syntax error unless the server words it otherwise.
    virtual RespuestaDeServidor SegundaSentencia(const QString& segunda) const;

    // Whether the suite's statements are translated before they are sent (and the
    // logins, roles and databases it manages answered in the server's place); false:
    // sent as written.
    virtual bool TraduceSentencias() const { return false; }

    // Whether a connection serves one result at a time: a statement sent while a result
    // still streams needs that result read into memory first, and the results of a
    // batch after the first are read to their end when the first one ends.
    virtual bool UnResultadoPorConexion() const { return false; }

    // A forward-only, read-only reading of one statement's rows through a cursor of the
    // server's, its rows brought in batches as they are read, so that neither the driver
    // nor the program holds a large result and a reader of one row receives few.
    // CursorEnLotes says whether the (translated) statement can be read so: false for
    // every statement on a server whose driver sends a result whole. AbrirCursor is the
    // text that first closes the cursors `porCerrar`, opens cursor `nombre` over `sql`,
    // running the statement to its end (so that its failures come with the opening, as
    // when it runs by itself), and returns its first `filas` rows; LeerLote returns the
    // next `filas`; CerrarCursor frees it.
    virtual bool CursorEnLotes(const QString& sql) const;
    virtual QString AbrirCursor(const QString& nombre, const QString& sql, const QStringList& porCerrar,
                                long filas) const;
    virtual QString LeerLote(const QString& nombre, long filas) const;
    virtual QString CerrarCursor(const QString& nombre) const;

    // Whether a schema holds the server's own catalog, never the company's tables.
    virtual bool EsquemaDelSistema(const QString& esquema) const;

    // Sends what every new session needs before the suite's statements. Returns the
    // schema the company's tables are in (empty: the server's default).
    virtual QString PrepararSesion(SesionNueva& sesion, Errors& errores) const;
};

std::shared_ptr<const RasgosServidor> RasgosSqlite();
std::shared_ptr<const RasgosServidor> RasgosSqlServer();
std::shared_ptr<const RasgosServidor> RasgosPostgreSQL();
std::shared_ptr<const RasgosServidor> RasgosOracle();
// A server of another kind, reached through ODBC: statements sent as written, `nombre`
// (as the driver reports it, in lower case) as its class.
std::shared_ptr<const RasgosServidor> RasgosDeOtroServidor(const QString& nombre);

}  // namespace ado
