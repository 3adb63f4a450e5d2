#include "ado/odbc/origenes_odbc.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include "ado/odbc/manejadores_odbc.h"

namespace ado::odbc {

QStringList OrigenesDeDatos() {
    QStringList nombres;
    const auto entorno = std::make_shared<Entorno>();
    if (!entorno->get()) return nombres;
    SQLWCHAR nombre[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR descripcion[512];
    SQLSMALLINT largoNombre = 0, largoDescripcion = 0;
    SQLUSMALLINT direccion = SQL_FETCH_FIRST;
    // SQL_NO_DATA ends the list; an error ends it too, with what was read so far.
    for (;;) {
        const SQLRETURN rc =
            SQLDataSourcesW(entorno->get(), direccion, nombre, SQL_MAX_DSN_LENGTH + 1, &largoNombre, descripcion,
                            static_cast<SQLSMALLINT>(std::size(descripcion)), &largoDescripcion);
        if (!SQL_SUCCEEDED(rc)) break;
        const QString n = DeAncho(nombre, std::min<qsizetype>(largoNombre, SQL_MAX_DSN_LENGTH));
        if (!n.isEmpty() && !nombres.contains(n, Qt::CaseInsensitive)) nombres << n;
        direccion = SQL_FETCH_NEXT;
    }
    return nombres;
}

}  // namespace ado::odbc
