// The ODBC provider's forward-only readings through a cursor of the server's: one text
// opens the cursor over the statement (run to its end there, so that its failures come
// at the opening, as when it runs by itself) and brings the first batch; each later
// batch is one fetch on the same statement handle, growing from a few rows (a reader of
// the first row receives few) to a bounded size (neither the driver nor the program
// holds a large result). A cursor left after one batch is closed with the next opening
// on its connection; one that took more batches is closed when it ends.
#include "ado/odbc/clase_proveedor_odbc.h"
#include "base/error.h"

namespace ado::odbc {

namespace {

constexpr long kPrimerLote = 64;
constexpr long kLoteMayor = 4096;
constexpr SQLULEN kFilasPorBloque = 64;

// What the cursor's fetches and its closing share.
struct EstadoDeLotes {
    std::shared_ptr<const RasgosServidor> rasgos;
    std::shared_ptr<CursoresDelEnlace> cursores;
    std::shared_ptr<Enlace> enlace;
    QString nombre;
    QString destino;
    Dbms dbms = Dbms::Otro;
    long pedidas = kPrimerLote;  // rows the last fetch asked for
    int lotes = 1;

    bool otroLote(SQLHSTMT h, long recibidas, Errors& errores) {
        if (recibidas < pedidas) return false;  // a short batch was the last
        pedidas = std::min(pedidas * 4, kLoteMayor);
        ++lotes;
        SinComprobar(SQLFreeStmt(h, SQL_CLOSE), "the handle's last result is read to its end");
        TextoAncho texto(rasgos->LeerLote(nombre, pedidas));
        const SQLRETURN rc = SQLExecDirectW(h, texto.get(), texto.largo());
        if (rc == SQL_NO_DATA) return false;
        if (!SQL_SUCCEEDED(rc)) FallarEnEnlace(errores, SQL_HANDLE_STMT, h, enlace->get(), destino, dbms);
        return true;
    }

    void cerrar(SQLHSTMT h) {
        if (lotes == 1) {
            cursores->porCerrar << nombre;
            return;
        }
        SinComprobar(SQLFreeStmt(h, SQL_CLOSE), "the handle's last result is read to its end");
        TextoAncho texto(rasgos->CerrarCursor(nombre));
        if (!SQL_SUCCEEDED(SQLExecDirectW(h, texto.get(), texto.largo())))
            cursores->porCerrar << nombre;  // tried again with the next opening
    }
};

}  // namespace

std::unique_ptr<Cursor> ProveedorOdbc::abrirEnLotes(const QString& sql, const QHash<QString, QString>& nombres,
                                                    long plazo, Errors& errores) {
    auto estado = std::make_shared<EstadoDeLotes>();
    estado->rasgos = rasgos_;
    estado->cursores = cursores_;
    estado->enlace = enlace_;
    estado->nombre = QStringLiteral("rm_cursor_%1").arg(++cursores_->ultimo);
    estado->destino = destino_;
    estado->dbms = dbms_;
    const QStringList porCerrar = cursores_->porCerrar;
    auto st = instruccion(plazo, errores);
    const auto fallarYDeshacer = [&] {
        try {
            fallar(errores, SQL_HANDLE_STMT, st->get());
        } catch (const base::Error&) {
            // The opening's transaction, should the failure have left one open. The cursors it
            // was to close are given up (they end with the session): one that could not
            // be closed must not fail every later opening.
            cursores_->porCerrar.clear();
            Errors aparte;
            try {
                ejecutarComoSeEscribio(QStringLiteral("ROLLBACK"), plazo, nullptr, aparte);
            } catch (const base::Error&) {
            }
            throw;
        }
    };
    TextoAncho texto(rasgos_->AbrirCursor(estado->nombre, sql, porCerrar, kPrimerLote));
    SQLRETURN rc = SQLExecDirectW(st->get(), texto.get(), texto.largo());
    for (;;) {
        if (!SQL_SUCCEEDED(rc)) fallarYDeshacer();
        SQLSMALLINT columnas = 0;
        Comprobado(SQLNumResultCols(st->get(), &columnas), fallarYDeshacer);
        if (columnas > 0) break;
        rc = SQLMoreResults(st->get());
    }
    cursores_->porCerrar.erase(cursores_->porCerrar.begin(), cursores_->porCerrar.begin() + porCerrar.size());
    auto cursor =
        std::make_unique<CursorOdbc>(std::move(st), dbms_, nombres, [estado](SQLHSTMT h) { estado->cerrar(h); });
    cursor->EnLotes([estado](SQLHSTMT h, long recibidas, Errors& e) { return estado->otroLote(h, recibidas, e); });
    // fetched a block of bound rows at a time: every batch is a whole number of blocks
    cursor->EnBloques(kFilasPorBloque);
    return cursor;
}

}  // namespace ado::odbc
