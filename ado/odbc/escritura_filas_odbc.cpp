// The ODBC provider's row writes for updatable recordsets: the table's columns and key
// read once from SQLColumns and SQLPrimaryKeys, the row written with bound parameters
// and read back as stored through the server's returning clause (RETURNING, OUTPUT
// INSERTED); an update finds its row by the key, or by every column as read.
#include <deque>
#include "ado/odbc/clase_proveedor_odbc.h"

namespace ado::odbc {

namespace {

// A column the server did not list is written as text under the name given.
ColumnaDeTabla columnaDe(const TablaParaEscribir& tabla, const QString& columna) {
    ColumnaDeTabla sinListar;
    sinListar.nombre = columna;
    return tabla.columnas.value(columna.toUpper(), sinListar);
}

}  // namespace

std::vector<base::Variant> ProveedorOdbc::InsertarFila(const FilaEditada& fila, long plazo, Errors& errores) {
    const TablaParaEscribir& tabla = tablaParaEscribir(fila.tabla, errores);
    QStringList nombres, marcas;
    std::vector<size_t> usados;
    for (size_t i = 0; i < fila.columnas.size(); ++i)
        if (fila.asignados[i]) {
            nombres << rasgos_->Nombre(columnaDe(tabla, fila.columnas[i]).nombre);
            marcas << QStringLiteral("?");
            usados.push_back(i);
        }
    const QStringList devueltas = columnasDevueltas(tabla, fila);
    QString sql = QStringLiteral("INSERT INTO ") + rasgos_->Nombre(tabla.nombre);
    if (!nombres.isEmpty()) sql += QStringLiteral(" (") + nombres.join(QLatin1Char(',')) + QLatin1Char(')');
    sql += rasgos_->DevueltasAntes(devueltas);
    sql += nombres.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                             : QStringLiteral(" VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    sql += rasgos_->DevueltasAlFinal(devueltas);
    std::vector<std::pair<ColumnaDeTabla, base::Variant>> valores;
    for (size_t i : usados) valores.emplace_back(columnaDe(tabla, fila.columnas[i]), fila.valores[i]);
    auto guardada = escribir(sql, valores, plazo, fila, errores);
    return guardada ? *guardada : fila.valores;
}

std::vector<base::Variant> ProveedorOdbc::ActualizarFila(const FilaEditada& fila, long plazo, Errors& errores) {
    const TablaParaEscribir& tabla = tablaParaEscribir(fila.tabla, errores);
    std::vector<size_t> donde;
    for (size_t i = 0; i < fila.columnas.size(); ++i)
        if (tabla.clave.isEmpty() || tabla.clave.contains(fila.columnas[i], Qt::CaseInsensitive)) donde.push_back(i);
    if (!tabla.clave.isEmpty() && static_cast<int>(donde.size()) != tabla.clave.size()) {
        donde.clear();
        for (size_t i = 0; i < fila.columnas.size(); ++i) donde.push_back(i);
    }
    QStringList asignaciones, condiciones;
    std::vector<std::pair<ColumnaDeTabla, base::Variant>> valores;
    for (size_t i = 0; i < fila.columnas.size(); ++i)
        if (fila.asignados[i]) {
            const ColumnaDeTabla c = columnaDe(tabla, fila.columnas[i]);
            asignaciones << rasgos_->Nombre(c.nombre) + QStringLiteral("=?");
            valores.emplace_back(c, fila.valores[i]);
        }
    if (asignaciones.isEmpty()) return fila.valores;
    for (size_t i : donde) {
        const ColumnaDeTabla c = columnaDe(tabla, fila.columnas[i]);
        if (fila.originales[i].isNull() || fila.originales[i].isEmpty()) {
            condiciones << rasgos_->Nombre(c.nombre) + QStringLiteral(" IS NULL");
        } else {
            condiciones << rasgos_->Nombre(c.nombre) + QStringLiteral("=?");
            valores.emplace_back(c, fila.originales[i]);
        }
    }
    const QStringList devueltas = columnasDevueltas(tabla, fila);
    QString sql = QStringLiteral("UPDATE ") + rasgos_->Nombre(tabla.nombre) + QStringLiteral(" SET ") +
                  asignaciones.join(QLatin1Char(','));
    sql += rasgos_->DevueltasAntes(devueltas);
    sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    sql += rasgos_->DevueltasAlFinal(devueltas);
    auto guardada = escribir(sql, valores, plazo, fila, errores);
    if (guardada && guardada->empty())
        FallarConTexto(errores, "HY000", DB_E_CONCURRENCYVIOLATION, 0,
                       QStringLiteral("No se encuentra la fila para actualizarla: algunos valores cambiaron desde "
                                      "la última lectura."));
    return guardada ? *guardada : fila.valores;
}

const TablaParaEscribir& ProveedorOdbc::tablaParaEscribir(const QString& tabla, Errors& errores) {
    const QString clave = tabla.toUpper();
    if (const auto it = tablas_.constFind(clave); it != tablas_.constEnd()) return *it;
    TablaParaEscribir t;
    t.nombre = tabla;
    {
        CursorOdbc cursor(columnasDelServidor(tabla, errores), dbms_);
        while (cursor.Siguiente(errores)) {
            if (cursor.Valor(2).toString().compare(tabla, Qt::CaseInsensitive) != 0) continue;
            ColumnaDeTabla c;
            c.nombre = cursor.Valor(3).toString();
            c.tipoSql = static_cast<SQLSMALLINT>(cursor.Valor(4).toDouble());
            const auto entero = [&](int i) {
                return cursor.Valor(i).isNull() ? 0L : static_cast<long>(cursor.Valor(i).toDouble());
            };
            c.clase =
                TipoDeColumna(c.tipoSql, static_cast<SQLULEN>(entero(6)), static_cast<SQLSMALLINT>(entero(8)), dbms_)
                    .clase;
            t.nombre = cursor.Valor(2).toString();
            t.columnas.insert(c.nombre.toUpper(), c);
        }
    }
    {
        auto st = instruccion(plazoConexion_, errores);
        TextoAncho esquema(esquema_);
        TextoAncho nombreTabla(t.nombre);
        if (SQL_SUCCEEDED(SQLPrimaryKeysW(st->get(), nullptr, 0, esquema_.isEmpty() ? nullptr : esquema.get(),
                                          esquema_.isEmpty() ? 0 : static_cast<SQLSMALLINT>(esquema.largo()),
                                          nombreTabla.get(), static_cast<SQLSMALLINT>(nombreTabla.largo())))) {
            CursorOdbc cursor(std::move(st), dbms_);
            while (cursor.Siguiente(errores)) t.clave << cursor.Valor(3).toString();
        }
    }
    return *tablas_.insert(clave, t);
}

// Every column the recordset shows, named for the returning clause.
QStringList ProveedorOdbc::columnasDevueltas(const TablaParaEscribir& tabla, const FilaEditada& fila) const {
    QStringList r;
    for (const QString& c : fila.columnas) r << rasgos_->Nombre(columnaDe(tabla, c).nombre);
    return r;
}

// Runs a write with its parameters; the row it returns (empty when none), or nothing
// on servers that return none.
std::optional<std::vector<base::Variant>> ProveedorOdbc::escribir(
    const QString& sql, const std::vector<std::pair<ColumnaDeTabla, base::Variant>>& valores, long plazo,
    const FilaEditada& fila, Errors& errores) {
    auto st = instruccion(plazo, errores);
    std::deque<Parametro> parametros;
    for (const auto& [columna, valor] : valores) {
        Parametro& p = parametros.emplace_back();
        QString error;
        if (!PrepararParametro(valor, columna.clase, columna.tipoSql, p, error)) {
            const bool fecha = columna.clase == ClaseOdbc::Fecha || columna.clase == ClaseOdbc::FechaHora;
            FallarConTexto(errores, fecha ? "22007" : "22018", DB_E_ERRORSOCCURRED, fecha ? 241 : 245,
                           error + QStringLiteral(" (") + columna.nombre + QLatin1Char(')'));
        }
    }
    SQLUSMALLINT i = 1;
    for (Parametro& p : parametros)
        if (!SQL_SUCCEEDED(EnlazarParametro(st->get(), i++, p))) fallar(errores, SQL_HANDLE_STMT, st->get());
    TextoAncho texto(sql);
    const SQLRETURN rc = SQLExecDirectW(st->get(), texto.get(), texto.largo());
    if (rc == SQL_NO_DATA) return std::vector<base::Variant>{};
    if (!SQL_SUCCEEDED(rc)) fallar(errores, SQL_HANDLE_STMT, st->get());
    SQLSMALLINT columnas = 0;
    Comprobado(SQLNumResultCols(st->get(), &columnas), [&] { fallar(errores, SQL_HANDLE_STMT, st->get()); });
    if (columnas == 0) {
        SQLLEN filas = -1;
        Comprobado(SQLRowCount(st->get(), &filas), [&] { fallar(errores, SQL_HANDLE_STMT, st->get()); });
        if (filas == 0) return std::vector<base::Variant>{};
        return std::nullopt;
    }
    CursorOdbc cursor(std::move(st), dbms_);
    if (!cursor.Siguiente(errores)) return std::vector<base::Variant>{};
    std::vector<base::Variant> r;
    for (size_t c = 0; c < fila.columnas.size(); ++c) r.push_back(cursor.Valor(static_cast<int>(c)));
    while (cursor.Siguiente(errores)) {
    }
    return r;
}

}  // namespace ado::odbc
