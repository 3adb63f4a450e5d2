#include "app/esquema_sin_ventana.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include "base/error.h"
#include "base/texto.h"
#include "data/global.h"
#include "schema/esquema.h"
#include "session/inicio_sistema.h"

namespace {

void decir(const QString& texto) { std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData()); }

// The SQLite file a database name designates: ".sqlite" appended when it has no
// extension, relative names resolved against the current folder (as the provider does).
QString archivoSqlite(const QString& nombre) {
    QString archivo = nombre;
    if (QFileInfo(archivo).suffix().isEmpty()) archivo += QStringLiteral(".sqlite");
    return QDir::current().absoluteFilePath(archivo);
}

}  // namespace

int CrearEsquemaSinVentana(const QString& parametros, bool demo) {
    DB_Dll& db = DBMain();
    const QString servidor = ValorParametro(parametros, QStringLiteral("@Server"), QString());
    db.gUsuario = ValorParametro(parametros, QStringLiteral("@Usuario"), QString());
    db.gDBName = ValorParametro(parametros, QStringLiteral("@DbName"), QString());
    db.gUserPassWord = ValorParametro(parametros, QStringLiteral("@Password"), QString());
    db.gServidor = NombreServidor(servidor);
    try {
        if (base::Iguales(base::Trim(db.gServidor), QStringLiteral("sqlite"))) {
            if (base::Trim(db.gDBName).isEmpty()) {
                decir(QStringLiteral(
                    "rmautoimpr: --crear-esquema necesita la base (@dbname) en la cadena de parámetros"));
                return 2;
            }
            const QString archivo = archivoSqlite(db.gDBName);
            esquema::CrearBase(archivo, demo);
            decir(QStringLiteral("Esquema de la empresa creado en %1").arg(archivo));
            return 0;
        }
        db.OpenServerADODB(base::Trim(servidor).isEmpty() || base::Trim(db.gUsuario).isEmpty(), 3, QString(), false,
                           true);
        if (!db.gOpenFlag) return 2;
        esquema::CrearEsquema(db.gCnn, demo);
    } catch (const base::Error& e) {
        decir(QStringLiteral("No se pudo crear el esquema de la empresa: ") + e.Description);
        return 1;
    }
    decir(QStringLiteral("Esquema de la empresa creado en la base %1 (%2)")
              .arg(db.gCnn.DefaultDatabase(), db.gCnn.ClaseDeServidor()));
    return 0;
}
