/*
 * Decides which query a lookup opens. ElegirConsulta passes a text that contains SELECT through
 * unchanged. Otherwise it checks the text as a table name and builds a TOP-limited query from the
 * table's definition, or takes the caller's SentenciaOpcional, or lists the table's own columns
 * through consultaPorColumnas. LimiteDeFilas supplies the TOP value for both built queries, and
 * FiltroPorDefecto fills the WHERE when neither the definition nor the caller gives one. Names
 * that go into the SQL outside quotes pass esNombre or columnaDeTabla first, and a refused name
 * ends the search with mostrar false.
 */
#include "lookup/eleccion_consulta.h"

#include "base/nombre_sql.h"
#include "base/pasos.h"
#include "base/texto.h"
#include "data/global.h"
#include "lookup/definiciones_consulta.h"
#include "session/cfg.h"
#include "ui/operador.h"

using namespace base;

namespace lookup {

int LimiteDeFilas() {
    int n = 0;
    // A failed read is ignored and leaves n at 0, so a missing setting and an explicit 0 both give
    // 1000, while a setting of 250 gives TOP 250.
    PasoGuardado([&] { n = static_cast<int>(Val(Cfg(QStringLiteral("TopConsArt")))); }, IgnorarFalla);
    return n == 0 ? 1000 : n;
}

QString FiltroPorDefecto(const QString& tabla) {
    if (Iguales(tabla, QStringLiteral("VT_PROVEEDORES")) || Iguales(tabla, QStringLiteral("VT_CLIENTES")))
        return QStringLiteral("Dada_De_Baja = 0");
    if (Iguales(tabla, QStringLiteral("V_MA_ARTICULOS"))) return QStringLiteral("SUSPENDIDO = 0");
    // An empty result makes ElegirConsulta leave out the WHERE clause altogether.
    return QString();
}

namespace {

// Names from the caller, the definitions file or the table's fields go into the query
// outside quotes: one that is not a name stops the search with a message.
bool esNombre(const QString& texto, const char* que) {
    if (EsNombreSql(texto)) return true;
    ui::operador().MsgBox(
        QStringLiteral("«%1» no es un nombre de %2: la consulta no se abre").arg(texto, QLatin1String(que)),
        ui::vbCritical, QStringLiteral("Aviso al operador"));
    return false;
}

// A field name of the table as it can stand in the query: bracketed when it is not a
// plain name; empty when not even brackets can hold it.
QString columnaDeTabla(const QString& nombre) {
    if (EsNombreSql(nombre)) return nombre;
    // A field such as Fecha Alta becomes [Fecha Alta] and is used only if EsNombreSql accepts the
    // bracketed form.
    const QString entre = QLatin1Char('[') + nombre + QLatin1Char(']');
    return EsNombreSql(entre) ? entre : QString();
}

// The table's own columns, without ID and the audit times, latest first; the
// description column (DESCRIPCION, NOMBRE, DETALLE) or the first taken is searched.
QString consultaPorColumnas(const QString& tabla, int limite, QString& CampoBusqueda) {
    QString columnas;
    bool primera = true;
    PasoGuardado(
        [&] {
            DB_Dll& db = DBMain();
            ado::Recordset rs;
            // One row is enough to read the field list; a recordset that is still closed means the
            // table could not be read, and the query falls back to *.
            db.AbrirRecordset(QStringLiteral("select top 1 * from ") + tabla, rs, nullptr, ado::adOpenForwardOnly,
                              ado::adLockReadOnly, -1, true);
            if (rs.State() == ado::adStateClosed) return;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QString nombre = columnaDeTabla(rs.Fields(i).Name());
                if (nombre.isEmpty()) continue;
                if (Iguales(nombre, QStringLiteral("ID")) ||
                    Iguales(nombre, QStringLiteral("FECHAHORA_MODIFICACION")) ||
                    Iguales(nombre, QStringLiteral("FECHAHORA_GRABACION")))
                    continue;
                // Prepending reverses the field order: fields A, B, C give "C,B,A," and the
                // trailing comma is cut afterwards.
                columnas = nombre + QLatin1Char(',') + columnas;
                // primera makes the first accepted field the search column, and a later
                // DESCRIPCION, NOMBRE or DETALLE replaces it. When several of these appear, the
                // last one read wins, and the caller's value is replaced whenever any column is
                // accepted.
                if (Iguales(nombre, QStringLiteral("DESCRIPCION")) || Iguales(nombre, QStringLiteral("NOMBRE")) ||
                    Iguales(nombre, QStringLiteral("DETALLE")) || primera)
                    CampoBusqueda = nombre;
                primera = false;
            }
            db.CierraRecordset(rs);
        },
        IgnorarFalla);
    // With no usable column the select list is *.
    columnas = columnas.isEmpty() ? QStringLiteral(" * ") : columnas.left(columnas.size() - 1);
    return QStringLiteral("SELECT TOP ") + QString::number(limite) + QLatin1Char(' ') + columnas +
           QStringLiteral(" FROM ") + tabla + QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

}  // namespace

ConsultaElegida ElegirConsulta(const QString& SQL, QString& CampoBusqueda, const QString& Where,
                               const QString& SentenciaOpcional, bool usarDefiniciones,
                               const QString& rutaDefiniciones) {
    ConsultaElegida r;
    const int limite = LimiteDeFilas();
    // Contiene decides on the text alone: any SQL containing SELECT is used as it is, with no row
    // limit and no name check.
    if (Contiene(SQL, QStringLiteral("SELECT"))) {
        r.SQL = SQL;
        return r;
    }
    // The name is trimmed only for this check; SQL is passed untrimmed to BuscarDefinicion and
    // consultaPorColumnas.
    if (!esNombre(Trim(SQL), "tabla")) {
        r.mostrar = false;
        return r;
    }
    std::optional<DefinicionConsulta> definicion;
    // A failure while reading the definitions leaves definicion empty, so the search goes on as if
    // the table had no definition.
    if (usarDefiniciones) PasoGuardado([&] { definicion = BuscarDefinicion(rutaDefiniciones, SQL); }, IgnorarFalla);
    if (definicion) {
        const QString& columnas = definicion->Columnas;
        // Columnas may be *, a comma list of names or a single name; anything else refuses the
        // whole definition.
        if (!esNombre(definicion->Tabla, "tabla") ||
            (columnas != QLatin1String("*") && !EsListaDeNombresSql(columnas) && !esNombre(columnas, "columnas"))) {
            r.mostrar = false;
            return r;
        }
        if (CampoBusqueda.isEmpty()) {
            // With * or a single column there is no comma-separated first item to search by, so
            // the operator is asked to configure the table.
            if (!columnas.contains(QLatin1Char(','))) {
                ui::operador().MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), ui::vbInformation,
                                      QStringLiteral("Aviso al operador"));
                r.mostrar = false;
                return r;
            }
            // For Columnas "CODIGO,NOMBRE" the search column becomes CODIGO.
            CampoBusqueda = columnas.left(columnas.indexOf(QLatin1Char(',')));
        }
        if (!esNombre(Trim(CampoBusqueda), "columna")) {
            r.mostrar = false;
            return r;
        }
        QString condicion = definicion->Condicion;
        // Preference order: the definition's condition, then the caller's non-blank Where, then
        // the table's default filter.
        if (condicion.isEmpty() && !Trim(Where).isEmpty()) condicion = Where;
        if (condicion.isEmpty()) condicion = FiltroPorDefecto(definicion->Tabla);
        // With limit 1000, columns CODIGO,NOMBRE, table VT_CLIENTES and no condition, this gives
        // SELECT TOP 1000 CODIGO,NOMBRE FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY CODIGO.
        r.SQL = QStringLiteral("SELECT TOP ") + QString::number(limite) + QLatin1Char(' ') + columnas +
                QStringLiteral(" FROM ") + definicion->Tabla +
                (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion) +
                (CampoBusqueda.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + CampoBusqueda);
        return r;
    }
    // Used only for a table without a definition, and taken as given, with no limit added.
    if (!SentenciaOpcional.isEmpty()) {
        r.SQL = SentenciaOpcional;
        return r;
    }
    // Last resort; this also fills CampoBusqueda from the table's fields.
    r.SQL = consultaPorColumnas(SQL, limite, CampoBusqueda);
    return r;
}

}  // namespace lookup
