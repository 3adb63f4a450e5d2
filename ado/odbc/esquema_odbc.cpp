// The ODBC provider's schema lists: tables and views from SQLTables, columns from
// SQLColumns, in the schema the company's tables are in and never in the server's own
// catalog.
#include "ado/odbc/clase_proveedor_odbc.h"

namespace ado::odbc {

std::vector<TablaEsquema> ProveedorOdbc::Tablas(Errors& errores) {
    auto st = instruccion(plazoConexion_, errores);
    TextoAncho tipos(QStringLiteral("TABLE,VIEW"));
    TextoAncho esquema(esquema_);
    const SQLRETURN rc = SQLTablesW(st->get(), nullptr, 0, esquema_.isEmpty() ? nullptr : esquema.get(),
                                    esquema_.isEmpty() ? 0 : static_cast<SQLSMALLINT>(esquema.largo()), nullptr, 0,
                                    tipos.get(), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) fallar(errores, SQL_HANDLE_STMT, st->get());
    std::vector<TablaEsquema> r;
    CursorOdbc cursor(std::move(st), dbms_);
    while (cursor.Siguiente(errores)) {
        if (!esquemaPropio(cursor.Valor(1))) continue;
        const QString tipo = cursor.Valor(3).isNull() ? QString() : cursor.Valor(3).toString().toUpper();
        r.push_back({cursor.Valor(2).toString(), tipo == QLatin1String("VIEW") ? tipo : QStringLiteral("TABLE")});
    }
    return r;
}

std::vector<ColumnaEsquema> ProveedorOdbc::Columnas(Errors& errores) {
    std::vector<ColumnaEsquema> r;
    CursorOdbc cursor(columnasDelServidor(QString(), errores), dbms_);
    while (cursor.Siguiente(errores)) {
        if (!esquemaPropio(cursor.Valor(1))) continue;
        ColumnaEsquema c;
        c.tabla = cursor.Valor(2).toString();
        c.nombre = cursor.Valor(3).toString();
        const auto entero = [&](int i) {
            return cursor.Valor(i).isNull() ? 0L : static_cast<long>(cursor.Valor(i).toDouble());
        };
        const TipoOdbc t = TipoDeColumna(static_cast<SQLSMALLINT>(entero(4)), static_cast<SQLULEN>(entero(6)),
                                         static_cast<SQLSMALLINT>(entero(8)), dbms_);
        c.tipo = t.ado;
        c.admiteNulos = entero(10) != SQL_NO_NULLS;
        c.tieneDefault = !cursor.Valor(12).isNull();
        if (c.tieneDefault) c.valorDefault = cursor.Valor(12).toString();
        c.ordinal = entero(16);
        if (t.clase == ClaseOdbc::Texto) c.largoMaximo = t.tamano;
        CompletarPrecision(c);
        if (t.clase == ClaseOdbc::Numerico) {
            c.precision = entero(6);
            c.escala = entero(8);
        }
        r.push_back(c);
    }
    return r;
}

bool ProveedorOdbc::esquemaPropio(const base::Variant& esquema) const {
    return esquema.isNull() || !rasgos_->EsquemaDelSistema(esquema.toString());
}

std::unique_ptr<Instruccion> ProveedorOdbc::columnasDelServidor(const QString& tabla, Errors& errores) {
    auto st = instruccion(plazoConexion_, errores);
    TextoAncho esquema(esquema_);
    TextoAncho nombreTabla(tabla);
    const SQLRETURN rc = SQLColumnsW(st->get(), nullptr, 0, esquema_.isEmpty() ? nullptr : esquema.get(),
                                     esquema_.isEmpty() ? 0 : static_cast<SQLSMALLINT>(esquema.largo()),
                                     tabla.isEmpty() ? nullptr : nombreTabla.get(),
                                     tabla.isEmpty() ? 0 : static_cast<SQLSMALLINT>(nombreTabla.largo()), nullptr, 0);
    if (!SQL_SUCCEEDED(rc)) fallar(errores, SQL_HANDLE_STMT, st->get());
    return st;
}

}  // namespace ado::odbc
