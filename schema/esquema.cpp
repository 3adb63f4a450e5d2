// Reads the schema and demo scripts from the program's resources and runs them: on a
// new (or existing) SQLite database file, one statement at a time, or on an open
// connection of any server, batch by batch, as the server's own language.
#include "schema/esquema.h"

#include <QFile>
#include <QRegularExpression>
#include "ado/connection.h"
#include "ado/sqlite/base_sqlite.h"
#include "base/error.h"

static void iniciarRecursos() { Q_INIT_RESOURCE(schema); }

namespace esquema {

static QString leerRecurso(const QString& ruta) {
    iniciarRecursos();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) base::Lanzar(base::err::ArchivoNoEncontrado, ruta);
    return QString::fromUtf8(f.readAll());
}

QString TextoEmpresa(const QString& servidor) {
    const QString s = servidor.toLower();
    if (s != QLatin1String("sqlite") && s != QLatin1String("postgresql") && s != QLatin1String("sqlserver"))
        return QString();
    return leerRecurso(QStringLiteral(":/schema/") + s + QStringLiteral("/empresa.sql"));
}

QString TextoDemo() { return leerRecurso(QStringLiteral(":/schema/demo.sql")); }

// The schema script only creates what is missing (IF NOT EXISTS), so running it on an
// existing file completes it. Each script runs as one transaction.
void CrearBase(const QString& archivo, bool demo) {
    ado::sqlite::EjecutarGuion(archivo, TextoEmpresa());
    if (demo) {
        const QString datos = TextoDemo();
        if (!datos.trimmed().isEmpty()) ado::sqlite::EjecutarGuion(archivo, datos);
    }
}

QStringList LotesDe(const QString& script, const QString& servidor) {
    if (servidor.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) != 0) return {script};
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList lotes;
    for (const QString& lote : script.split(go))
        if (!lote.trimmed().isEmpty()) lotes << lote;
    return lotes;
}

void CrearEsquema(ado::Connection& cn, bool demo) {
    const QString servidor = cn.ClaseDeServidor();
    const QString empresa = TextoEmpresa(servidor);
    if (empresa.isEmpty())
        base::Lanzar(base::err::LlamadaNoValida,
                     QStringLiteral("No hay un esquema de la empresa para el servidor \"%1\" (hay para SQLite, "
                                    "PostgreSQL y SQL Server).")
                         .arg(servidor));
    QStringList lotes = LotesDe(empresa, servidor);
    if (demo) {
        // SQL Server reads '2015-03-02' year-day-month under a day-first setting.
        const QString prefijo =
            servidor == QLatin1String("sqlserver") ? QStringLiteral("SET DATEFORMAT ymd\n") : QString();
        lotes << prefijo + TextoDemo();
    }
    cn.BeginTrans();
    try {
        for (const QString& lote : lotes) cn.EjecutarNativo(lote);
        cn.CommitTrans();
    } catch (const base::Error&) {
        try {
            cn.RollbackTrans();
        } catch (const base::Error&) {
        }
        throw;
    }
}

}  // namespace esquema
