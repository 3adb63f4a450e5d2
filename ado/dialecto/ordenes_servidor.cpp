// Reading the suite's login, role and database statements (see ordenes_servidor.h).
#include "ado/dialecto/ordenes_servidor.h"

#include <QList>

namespace ado::dialecto {

namespace {

// A statement as words, names and literals (quotes removed) and single symbols.
struct Pieza {
    QString texto;
    bool literal = false;  // '...'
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
        if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
            ++i;  // N'text'
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar cierre = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString t;
            ++i;
            while (i < n) {
                if (sql[i] == cierre) {
                    if (i + 1 < n && sql[i + 1] == cierre) {
                        t += cierre;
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
        if (p[i].texto == QLatin1String(";") && !p[i].literal) break;
        if (!p[i].literal && p[i].texto.startsWith(QLatin1Char('@')) && i + 1 < p.size() &&
            p[i + 1].texto == QLatin1String("=")) {
            ++i;
            continue;
        }
        r << p[i].texto;
    }
    return r;
}

}  // namespace

QString PrimeraPalabra(const QString& sql) {
    const QString t = sql.trimmed();
    int fin = 0;
    while (fin < t.size() && t[fin].isLetter()) ++fin;
    return t.left(fin).toUpper();
}

std::optional<LlamadaProcedimiento> LeerLlamada(const QString& sql) {
    const QString primera = PrimeraPalabra(sql);
    if (primera != QLatin1String("EXEC") && primera != QLatin1String("EXECUTE")) return std::nullopt;
    const QList<Pieza> p = piezas(sql);
    if (p.size() < 2 || p[1].literal) return std::nullopt;
    return LlamadaProcedimiento{p[1].texto.section(QLatin1Char('.'), -1), argumentos(p, 2)};
}

std::optional<QString> LeerCrearBase(const QString& sql) {
    if (PrimeraPalabra(sql) != QLatin1String("CREATE")) return std::nullopt;
    const QList<Pieza> p = piezas(sql);
    if (p.size() >= 3 && es(p, 1, "DATABASE")) return p[2].texto;
    return std::nullopt;
}

std::optional<QString> LeerUso(const QString& sql) {
    if (PrimeraPalabra(sql) != QLatin1String("USE")) return std::nullopt;
    const QList<Pieza> p = piezas(sql);
    if (p.size() == 2 || (p.size() == 3 && p[2].texto == QLatin1String(";"))) return p[1].texto;
    return std::nullopt;
}

void FallarOrden(Errors& errores, long nativo, const QString& nombre, const QString& fuente) {
    Error e;
    e.SQLState = QStringLiteral("42000");
    e.Number = DB_E_ERRORSINCOMMAND;
    e.NativeError = nativo;
    e.Source = fuente;
    switch (nativo) {
    case 15010:
        e.Description =
            QStringLiteral("La base de datos '%1' no existe. Proporcione un nombre de base de datos válido.")
                .arg(nombre);
        break;
    case 15025:
        e.Description = QStringLiteral("La entidad de seguridad del servidor '%1' ya existe.").arg(nombre);
        break;
    case 1801:
        e.Description =
            QStringLiteral("La base de datos '%1' ya existe. Elija otro nombre de base de datos.").arg(nombre);
        break;
    default:
        e.Description = nombre;
        break;
    }
    LanzarProveedor(errores, e);
}

bool EsProcedimientoDeRoles(const QString& procedimiento) {
    static const QStringList lista = {QStringLiteral("sp_addsrvrolemember"), QStringLiteral("sp_dropsrvrolemember"),
                                      QStringLiteral("sp_addrolemember"),    QStringLiteral("sp_droprolemember"),
                                      QStringLiteral("sp_grantdbaccess"),    QStringLiteral("sp_revokedbaccess"),
                                      QStringLiteral("sp_adduser"),          QStringLiteral("sp_dropuser"),
                                      QStringLiteral("sp_grantlogin"),       QStringLiteral("sp_password"),
                                      QStringLiteral("sp_defaultdb"),        QStringLiteral("sp_defaultlanguage"),
                                      QStringLiteral("sp_changedbowner")};
    return lista.contains(procedimiento, Qt::CaseInsensitive);
}

}  // namespace ado::dialecto
