// PostgreSQL: names between double quotes; RETURNING gives the row written; the
// suite's statements are translated (ado/odbc/traduccion_postgresql.cpp); the server's
// own syntax error for a second statement; the session set up in one round trip; and a
// forward-only reading through a cursor WITH HOLD fetched in batches.
#include "ado/rasgos/rasgos_servidor.h"

#include "ado/dialecto/tokens.h"
#include "ado/odbc/traduccion_postgresql.h"
#include "base/error.h"
#include "base/literal_sql.h"

namespace ado {

namespace {

class RasgosDePostgreSQL : public RasgosServidor {
  public:
    QString Clase() const override { return QStringLiteral("postgresql"); }

    QString DevueltasAlFinal(const QStringList& columnas) const override {
        return QStringLiteral(" RETURNING ") + columnas.join(QLatin1Char(','));
    }

    RespuestaDeServidor SegundaSentencia(const QString& segunda) const override {
        return {QStringLiteral("42601"), 7, QStringLiteral("ERROR: syntax error at or near \"%1\"").arg(segunda)};
    }

    bool TraduceSentencias() const override { return true; }

    // A SELECT that writes nothing and locks nothing: the cursor holds its rows past
    // the end of its transaction (WITH HOLD), so other statements and the caller's
    // transactions go on as usual while it is read. One limited to a few rows (the
    // suite's TOP 1 lookups) fits in a first batch: it is sent as it is, which costs
    // the server less.
    bool CursorEnLotes(const QString& sql) const override {
        constexpr int kPocasFilas = 64;
        using namespace dialecto::tokens;
        const V v = tokenizar(sql);
        int i = sig(v, -1);
        if (i < 0 || !es(v, i, "SELECT")) return false;
        int nivel = 0;
        for (; i >= 0; i = sig(v, i)) {
            if (simbolo(v, i, "("))
                ++nivel;
            else if (simbolo(v, i, ")"))
                --nivel;
            else if (nivel == 0 && es(v, i, "INTO"))
                return false;
            else if (nivel == 0 && es(v, i, "LIMIT")) {
                const int j = sig(v, i);
                bool numero = false;
                if (j >= 0 && v[j].tipo == T::Numero && v[j].texto.toInt(&numero) <= kPocasFilas && numero)
                    return false;
            } else if (nivel == 0 && es(v, i, "FOR")) {
                const int j = sig(v, i);
                if (es(v, j, "UPDATE") || es(v, j, "SHARE") || es(v, j, "NO") || es(v, j, "KEY")) return false;
            }
        }
        return true;
    }

    // One text, one implicit transaction: a cursor WITH HOLD is filled when that
    // transaction commits, at the end of the text, so the statement runs to its end and
    // its failures are those of the opening (the driver reports them for the text).
    QString AbrirCursor(const QString& nombre, const QString& sql, const QStringList& porCerrar,
                        long filas) const override {
        QString r;
        for (const QString& c : porCerrar) r += CerrarCursor(c) + QStringLiteral("; ");
        return r + QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(nombre) + sql +
               QStringLiteral("; ") + LeerLote(nombre, filas);
    }

    QString LeerLote(const QString& nombre, long filas) const override {
        return QStringLiteral("FETCH FORWARD %1 FROM %2").arg(filas).arg(nombre);
    }

    QString CerrarCursor(const QString& nombre) const override { return QStringLiteral("CLOSE ") + nombre; }

    // A backslash in a literal is an ordinary character (whatever the database or the
    // login set: the literal builder only doubles apostrophes), dd/mm/yyyy texts read
    // day first, and the company's collation exists. One round trip: the literals, the
    // date style, the schema, whether the collation exists. The cursors of the batched
    // readings are filled whole when they open: planned for all their rows, not the first.
    QString PrepararSesion(SesionNueva& sesion, Errors& errores) const override {
        const std::vector<base::Variant> fila = sesion.PrimeraFila(
            QStringLiteral("SET standard_conforming_strings = on; SET DateStyle = 'ISO, DMY'; "
                           "SET cursor_tuple_fraction = 1; "
                           "SELECT current_schema(), EXISTS (SELECT 1 FROM pg_collation WHERE collname = %1), "
                           "current_setting('standard_conforming_strings')")
                .arg(LiteralSQL(QLatin1String(odbc::ColacionTexto()))),
            errores);
        QString esquema;
        bool hayColacion = true;
        QString literales;
        if (fila.size() >= 3) {
            if (!fila[0].isNull()) esquema = fila[0].toString();
            hayColacion = fila[1].toBool();
            if (!fila[2].isNull()) literales = fila[2].toString();
        }
        if (literales != QLatin1String("on"))
            sesion.RechazarConexion(
                QStringLiteral("El servidor no acepta standard_conforming_strings = on: no se trabaja "
                               "con textos en los que la barra invertida cambie su sentido"),
                errores);
        if (!hayColacion) {
            try {
                sesion.EjecutarDirecto(QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = "
                                                      "'und-u-ks-level2', deterministic = false)")
                                           .arg(QLatin1String(odbc::ColacionTexto())),
                                       errores);
            } catch (const base::Error&) {
                errores.Clear();  // a login that cannot create it works with what the schema has
            }
        }
        return esquema;
    }
};

}  // namespace

std::shared_ptr<const RasgosServidor> RasgosPostgreSQL() {
    static const auto r = std::make_shared<const RasgosDePostgreSQL>();
    return r;
}

}  // namespace ado
