// Server-like answers of the embedded provider (see servidor.h). Statements arrive
// translated: N'x' is already 'x' and [x] is "x".
#include "ado/sqlite/servidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include "ado/provider.h"
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/errores_sqlite.h"

namespace ado::sqlite {

namespace {

// A statement as words, names and literals (quotes removed) and single symbols.
struct Pieza {
    QString texto;
    bool literal = false;   // '...'
};

QList<Pieza> piezas(const QString& sql) {
    QList<Pieza> r;
    int i = 0;
    const int n = static_cast<int>(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString t;
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        t += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += sql[i++];
            }
            r.push_back({t, c == QLatin1Char('\'')});
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')) {
            QString t;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('@') ||
                             sql[i] == QLatin1Char('#') || sql[i] == QLatin1Char('.') || sql[i] == QLatin1Char('$')))
                t += sql[i++];
            r.push_back({t, false});
            continue;
        }
        r.push_back({QString(c), false});
        ++i;
    }
    return r;
}

bool es(const QList<Pieza>& p, int i, const char* palabra) {
    return i < p.size() && !p[i].literal && p[i].texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// The argument values of "EXEC proc a, b, @x = c": each value in order.
QStringList argumentos(const QList<Pieza>& p, int desde) {
    QStringList r;
    for (int i = desde; i < p.size(); ++i) {
        if (p[i].texto == QLatin1String(",") && !p[i].literal) continue;
        if (!p[i].literal && p[i].texto.startsWith(QLatin1Char('@')) && i + 1 < p.size() &&
            p[i + 1].texto == QLatin1String("=")) {
            ++i;
            continue;
        }
        r << p[i].texto;
    }
    return r;
}

// The name a procedure is known by, without owner ("dbo.sp_addlogin", "master..sp_x").
QString sinPropietario(const QString& nombre) { return nombre.section(QLatin1Char('.'), -1); }

bool sinEfecto(const QString& procedimiento) {
    static const QStringList lista = {
        QStringLiteral("sp_addsrvrolemember"), QStringLiteral("sp_dropsrvrolemember"),
        QStringLiteral("sp_addrolemember"),    QStringLiteral("sp_droprolemember"),
        QStringLiteral("sp_grantdbaccess"),    QStringLiteral("sp_revokedbaccess"),
        QStringLiteral("sp_adduser"),          QStringLiteral("sp_dropuser"),
        QStringLiteral("sp_grantlogin"),       QStringLiteral("sp_password"),
        QStringLiteral("sp_defaultdb"),        QStringLiteral("sp_defaultlanguage"),
        QStringLiteral("sp_changedbowner")};
    return lista.contains(procedimiento, Qt::CaseInsensitive);
}

[[noreturn]] void fallar(Errors& errores, const char* estado, long nativo, const QString& descripcion) {
    FallarConCodigo(errores, QLatin1String(estado), DB_E_ERRORSINCOMMAND, nativo, descripcion);
}

RespuestaServidor agregarLogin(Servidor& s, const QStringList& args, Errors& errores) {
    const QString login = args.value(0);
    const QString base = args.size() > 2 && !args[2].trimmed().isEmpty() ? args[2].trimmed() : QStringLiteral("master");
    if (base.compare(QLatin1String("master"), Qt::CaseInsensitive) != 0) {
        const QString archivo = ArchivoEnServidor(s, base);
        if (!QFileInfo::exists(archivo))
            fallar(errores, "42000", 15010,
                   QStringLiteral("La base de datos '%1' no existe. Proporcione un nombre de base de datos válido.")
                       .arg(base));
        if (s.basesNuevas.remove(archivo)) return {true, {}, {}};
    }
    fallar(errores, "42000", 15025, QStringLiteral("La entidad de seguridad del servidor '%1' ya existe.").arg(login));
}

RespuestaServidor crearBase(Servidor& s, const QString& nombre, Errors& errores) {
    const QString archivo = ArchivoEnServidor(s, nombre);
    if (QFileInfo::exists(archivo))
        fallar(errores, "42000", 1801,
               QStringLiteral("La base de datos '%1' ya existe. Elija otro nombre de base de datos.").arg(nombre));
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

// The statement's first word, without reading the rest (most statements are none of ours).
QString primeraPalabra(const QString& sql) {
    const QString t = sql.trimmed();
    int fin = 0;
    while (fin < t.size() && t[fin].isLetter()) ++fin;
    return t.left(fin).toUpper();
}

}  // namespace

QString ArchivoEnServidor(const Servidor& servidor, const QString& nombre) {
    QString archivo = nombre.trimmed();
    if (QFileInfo(archivo).suffix().isEmpty()) archivo += QStringLiteral(".sqlite");
    if (archivo.contains(QLatin1Char('/'))) return QDir::current().absoluteFilePath(archivo);
    return QDir(servidor.carpeta).absoluteFilePath(archivo);
}

RespuestaServidor ResponderComoServidor(Servidor& servidor, const QString& sql, Errors& errores) {
    const QString primera = primeraPalabra(sql);
    if (primera != QLatin1String("EXEC") && primera != QLatin1String("EXECUTE") && primera != QLatin1String("CREATE") &&
        primera != QLatin1String("USE"))
        return {};
    const QList<Pieza> p = piezas(sql);
    if (p.size() >= 2 && (es(p, 0, "EXEC") || es(p, 0, "EXECUTE"))) {
        const QString procedimiento = sinPropietario(p[1].texto);
        if (procedimiento.compare(QLatin1String("sp_addlogin"), Qt::CaseInsensitive) == 0)
            return agregarLogin(servidor, argumentos(p, 2), errores);
        if (sinEfecto(procedimiento)) return {true, {}, {}};
        return {};
    }
    if (p.size() >= 3 && es(p, 0, "CREATE") && es(p, 1, "DATABASE")) return crearBase(servidor, p[2].texto, errores);
    if (p.size() == 2 && es(p, 0, "USE")) return usar(servidor, p[1].texto, errores);
    return {};
}

void VerificarVistaCreada(sqlite3* db, const QString& sql, Errors& errores) {
    if (primeraPalabra(sql) != QLatin1String("CREATE")) return;
    const QList<Pieza> p = piezas(sql);
    if (p.size() < 3 || !es(p, 0, "CREATE") || !es(p, 1, "VIEW")) return;
    int i = 2;
    if (es(p, i, "IF") && es(p, i + 1, "NOT") && es(p, i + 2, "EXISTS")) i += 3;
    if (i >= p.size()) return;
    const QString vista = sinPropietario(p[i].texto);
    const QString comillas = QLatin1Char('"') + QString(vista).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                             QLatin1Char('"');
    sqlite3_stmt* st = nullptr;
    const QByteArray prueba = (QStringLiteral("SELECT * FROM ") + comillas).toUtf8();
    const int rc = sqlite3_prepare_v2(db, prueba.constData(), -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) return;
    const int extendido = sqlite3_extended_errcode(db);
    const QString mensaje = QString::fromUtf8(sqlite3_errmsg(db));
    if (!mensaje.startsWith(QLatin1String("no such table"), Qt::CaseInsensitive) &&
        !mensaje.startsWith(QLatin1String("no such view"), Qt::CaseInsensitive))
        return;
    sqlite3_exec(db, (QStringLiteral("DROP VIEW ") + comillas).toUtf8().constData(), nullptr, nullptr, nullptr);
    FallarSqlite(errores, extendido, mensaje, false);
}

}  // namespace ado::sqlite
