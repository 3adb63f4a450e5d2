// Server-like answers of the embedded provider (see servidor.h). Statements arrive
// translated: N'x' is already 'x' and [x] is "x".
#include "ado/sqlite/servidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include "ado/dialecto/ordenes_servidor.h"
#include "ado/provider.h"
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/errores_sqlite.h"

namespace ado::sqlite {

namespace {

// Fills and throws through FallarConCodigo with DB_E_ERRORSINCOMMAND as the code. It is marked
// noreturn, so callers such as crearBase need no return after it.
[[noreturn]] void fallar(Errors& errores, const char* estado, long nativo, const QString& descripcion) {
    FallarConCodigo(errores, QLatin1String(estado), DB_E_ERRORSINCOMMAND, nativo, descripcion);
}

// Argument 0 is the login and argument 2 the database, which is master when it is absent or blank.
// Every path that does not return ends in FallarOrden. remove lets success happen once per created
// file: with args {"u","p","Contab"} just after CREATE DATABASE Contab, the call answers true, and
// a second identical call gets 15025.
RespuestaServidor agregarLogin(Servidor& s, const QStringList& args, Errors& errores) {
    const QString login = args.value(0);
    const QString base = args.size() > 2 && !args[2].trimmed().isEmpty() ? args[2].trimmed() : QStringLiteral("master");
    if (base.compare(QLatin1String("master"), Qt::CaseInsensitive) != 0) {
        const QString archivo = ArchivoEnServidor(s, base);
        if (!QFileInfo::exists(archivo)) dialecto::FallarOrden(errores, 15010, base, FuenteProveedor());
        if (s.basesNuevas.remove(archivo)) return {true, {}, {}};
    }
    dialecto::FallarOrden(errores, 15025, login, FuenteProveedor());
}

// If opening succeeded, the message is taken from the connection before its handle is dropped. The
// handle is released before the half-made file is removed. Recording the file in basesNuevas is
// what lets the next sp_addlogin for it succeed.
RespuestaServidor crearBase(Servidor& s, const QString& nombre, Errors& errores) {
    const QString archivo = ArchivoEnServidor(s, nombre);
    if (QFileInfo::exists(archivo)) dialecto::FallarOrden(errores, 1801, nombre, FuenteProveedor());
    int rc = 0;
    QString mensaje;
    auto base = AbrirBase(archivo, true, rc, mensaje);
    // An empty file is already a database; the page written here makes it one that
    // every SQLite tool recognises.
    if (base) rc = sqlite3_exec(base->db(), "PRAGMA user_version = 0; VACUUM", nullptr, nullptr, nullptr);
    if (!base || rc != SQLITE_OK) {
        if (base) mensaje = QString::fromUtf8(sqlite3_errmsg(base->db()));
        base.reset();
        QFile::remove(archivo);
        fallar(errores, "42000", 1802,
               QStringLiteral("Error de CREATE DATABASE: no se pudo crear el archivo %1: %2").arg(archivo, mensaje));
    }
    s.basesNuevas.insert(archivo);
    return {true, {}, {}};
}

// Only checks that the file exists; the returned path and name tell the caller which file to go on
// with. A missing file throws 911 with state 08004 and E_FAIL.
RespuestaServidor usar(Servidor& s, const QString& nombre, Errors& errores) {
    const QString archivo = ArchivoEnServidor(s, nombre);
    if (!QFileInfo::exists(archivo)) {
        Error e;
        e.SQLState = QStringLiteral("08004");
        e.Number = E_FAIL;
        e.NativeError = 911;
        e.Description = QStringLiteral("La base de datos \"%1\" no existe (archivo %2).").arg(nombre, archivo);
        e.Source = FuenteProveedor();
        LanzarProveedor(errores, e);
    }
    return {true, archivo, nombre};
}

}  // namespace

// Examples: "Contab" becomes Contab.sqlite in carpeta, "datos/x" becomes datos/x.sqlite under the
// current folder, and "a.db" keeps its extension. Only '/' marks a folder.
QString ArchivoEnServidor(const Servidor& servidor, const QString& nombre) {
    QString archivo = nombre.trimmed();
    if (QFileInfo(archivo).suffix().isEmpty()) archivo += QStringLiteral(".sqlite");
    if (archivo.contains(QLatin1Char('/'))) return QDir::current().absoluteFilePath(archivo);
    return QDir(servidor.carpeta).absoluteFilePath(archivo);
}

// A procedure call is matched first, and an unknown procedure returns atendida false so that
// SQLite runs it. Then CREATE DATABASE is tried, then USE.
RespuestaServidor ResponderComoServidor(Servidor& servidor, const QString& sql, Errors& errores) {
    if (const auto llamada = dialecto::LeerLlamada(sql)) {
        if (llamada->procedimiento.compare(QLatin1String("sp_addlogin"), Qt::CaseInsensitive) == 0)
            return agregarLogin(servidor, llamada->argumentos, errores);
        if (dialecto::EsProcedimientoDeRoles(llamada->procedimiento)) return {true, {}, {}};
        return {};
    }
    if (const auto base = dialecto::LeerCrearBase(sql)) return crearBase(servidor, *base, errores);
    if (const auto base = dialecto::LeerUso(sql)) return usar(servidor, *base, errores);
    return {};
}

// The name is quoted or runs up to a blank or "(", and a schema prefix is cut at the last dot. For
// example, CREATE VIEW main.v AS ... is probed with SELECT * FROM "v". Preparing that probe makes
// SQLite resolve every object the view reads.
void VerificarVistaCreada(sqlite3* db, const QString& sql, Errors& errores) {
    if (dialecto::PrimeraPalabra(sql) != QLatin1String("CREATE")) return;
    const QRegularExpression vista(
        QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\"(?:[^\"]|\"\")+\"|[^\\s(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = vista.match(sql);
    if (!m.hasMatch()) return;
    QString nombre = m.captured(1);
    if (nombre.startsWith(QLatin1Char('"')))
        nombre = nombre.mid(1, nombre.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    const QString vistaCreada = nombre.section(QLatin1Char('.'), -1);
    const QString comillas =
        QLatin1Char('"') + QString(vistaCreada).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    sqlite3_stmt* st = nullptr;
    const QByteArray prueba = (QStringLiteral("SELECT * FROM ") + comillas).toUtf8();
    const int rc = sqlite3_prepare_v2(db, prueba.constData(), -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) return;
    // The code and message are read before DROP VIEW runs, since that exec would replace them.
    // Errors other than a missing table or view leave the view in place.
    const int extendido = sqlite3_extended_errcode(db);
    const QString mensaje = QString::fromUtf8(sqlite3_errmsg(db));
    if (!mensaje.startsWith(QLatin1String("no such table"), Qt::CaseInsensitive) &&
        !mensaje.startsWith(QLatin1String("no such view"), Qt::CaseInsensitive))
        return;
    sqlite3_exec(db, (QStringLiteral("DROP VIEW ") + comillas).toUtf8().constData(), nullptr, nullptr, nullptr);
    FallarSqlite(errores, extendido, mensaje, false);
}

}  // namespace ado::sqlite
