// Provider selection from the ADO connection string: the SQL Server form with the
// server "sqlite" (Database, or AttachDbFilename) and the Jet (local file) form open an
// SQLite file; every other server of the SQL Server form, a server "odbc:NAME" and the
// Oracle form go to the ODBC provider (ado/odbc/cadena_odbc.h says how); a provider
// registered under the "Provider" item's name is tried first.
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include "ado/odbc/cadena_odbc.h"
#include "ado/odbc/proveedor_odbc.h"
#include "ado/provider.h"
#include "ado/sqlite/proveedor_sqlite.h"

namespace ado {

namespace {

[[noreturn]] void noDisponible(Errors& errores, const QString& descripcion) {
    Error e;
    e.SQLState = QStringLiteral("08001");
    e.Number = E_FAIL;
    e.NativeError = 17;
    e.Description = descripcion;
    e.Source = FuenteProveedor();
    LanzarProveedor(errores, e);
}

bool empieza(const QString& texto, const char* prefijo) {
    return texto.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

// The file an SQLite database name designates: ".sqlite" appended when it has no
// extension; relative names resolved against the current folder.
QString archivoDeBase(const QString& nombre) {
    QString archivo = nombre;
    if (QFileInfo(archivo).suffix().isEmpty()) archivo += QStringLiteral(".sqlite");
    return QDir::current().absoluteFilePath(archivo);
}

QHash<QString, FabricaProveedor>& registrados() {
    static QHash<QString, FabricaProveedor> r;
    return r;
}

}  // namespace

void RegistrarProveedor(const QString& nombre, FabricaProveedor fabrica) {
    registrados()[nombre.toUpper()] = std::move(fabrica);
}

std::unique_ptr<Provider> AbrirProveedor(const QString& cadena, const QString&, const QString&, long plazo,
                                         Errors& errores) {
    const QString proveedor = ValorDeCadena(cadena, QStringLiteral("Provider"));
    if (const auto it = registrados().constFind(proveedor.toUpper()); it != registrados().constEnd())
        return (*it)(cadena, errores);
    if (empieza(proveedor, "Microsoft.Jet.OLEDB") || empieza(proveedor, "Microsoft.ACE.OLEDB")) {
        const QString nombre = ValorDeCadena(cadena, QStringLiteral("Data Source"));
        return sqlite::AbrirProveedorSqlite(archivoDeBase(nombre), nombre, plazo, errores);
    }
    if (odbc::FormaDeCadena(cadena) != odbc::FormaOdbc::Ninguna)
        return odbc::AbrirProveedorOdbc(cadena, plazo, errores);
    if (!proveedor.isEmpty() && !empieza(proveedor, "SQLOLEDB") && !empieza(proveedor, "SQLNCLI") &&
        !empieza(proveedor, "MSOLEDBSQL")) {
        noDisponible(errores, QStringLiteral("No se encuentra el proveedor \"%1\".").arg(proveedor));
    }
    QString servidor = ValorDeCadena(cadena, QStringLiteral("Server"));
    if (servidor.isEmpty()) servidor = ValorDeCadena(cadena, QStringLiteral("Data Source"));
    if (servidor.compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) != 0)
        noDisponible(errores, QStringLiteral("La cadena de conexión no indica el servidor (Server=)."));
    QString base = ValorDeCadena(cadena, QStringLiteral("Database"));
    if (base.isEmpty()) base = ValorDeCadena(cadena, QStringLiteral("Initial Catalog"));
    // A database file named as such (SQL Server's AttachDbFilename) is opened whatever
    // the current folder: the statistics database beside the company file.
    const QString adjunto = ValorDeCadena(cadena, QStringLiteral("AttachDbFilename"));
    if (!adjunto.isEmpty())
        return sqlite::AbrirProveedorSqlite(archivoDeBase(adjunto), base.isEmpty() ? adjunto : base, plazo, errores);
    if (base.isEmpty()) {
        noDisponible(errores, QStringLiteral("La cadena de conexión no indica la base de datos (Database=)."));
    }
    return sqlite::AbrirProveedorSqlite(archivoDeBase(base), base, plazo, errores);
}

}  // namespace ado
