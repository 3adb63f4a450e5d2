// The global module's program-wide data-access objects, format texts, server-name rule
// and SQL text-literal helper.
#include "data/global.h"
#include "base/globales.h"
#include "base/texto.h"
#include "base/literal_sql.h"

DB_Dll& DBMain() {
    static base::Global<DB_Dll> objeto;
    return objeto.obtener();
}

DB_Dll& DBEstadisticas() {
    static base::Global<DB_Dll> objeto;
    return objeto.obtener();
}

DB_Dll& DBAlternativa() {
    static base::Global<DB_Dll> objeto;
    return objeto.obtener();
}

QString FmtFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FmtFecha() { return QStringLiteral("dd/mm/yy"); }
QString FmtHora() { return QStringLiteral("hh:mm"); }

QString NombreServidor(const QString& Servidor) {
    // An ODBC data source ("odbc:empresa_pg") is a name of its own, not host:port.
    if (base::Trim(Servidor).startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) return base::Trim(Servidor);
    QString nombre = Servidor;
    const int barra = base::InStr(nombre, QStringLiteral("/"));
    if (barra > 0) nombre = base::Mid(nombre, barra + 1);
    const int dosPuntos = base::InStr(nombre, QStringLiteral(":"));
    if (dosPuntos > 0) nombre = base::Left(nombre, dosPuntos - 1);
    return nombre;
}

QString TextoSQL(const QString& valor) { return ContenidoLiteralSQL(valor); }
