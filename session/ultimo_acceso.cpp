// acceso.ini holds three lines "Servidor=", "BaseDeDatos=" and "Usuario=" in UTF-8; a
// value is the rest of its line, so blanks and "=" inside it survive.
#include "session/ultimo_acceso.h"

#include <QDir>
#include <QFile>
#include "base/archivo_completo.h"
#include "base/lugares.h"
#include "base/error.h"

namespace {

const QString kArchivo = QStringLiteral("acceso.ini");

QString sinSaltos(QString valor) {
    valor.remove(QLatin1Char('\r'));
    valor.remove(QLatin1Char('\n'));
    return valor;
}

}  // namespace

UltimoAcceso LeerUltimoAcceso() {
    UltimoAcceso r;
    QFile f(base::CarpetaConfiguracion() + kArchivo);
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString linea : lineas) {
        linea.remove(QLatin1Char('\r'));
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual < 0) continue;
        const QString clave = linea.left(igual).trimmed();
        const QString valor = linea.mid(igual + 1);
        if (clave == QLatin1String("Servidor"))
            r.Servidor = valor;
        else if (clave == QLatin1String("BaseDeDatos"))
            r.DbName = valor;
        else if (clave == QLatin1String("Usuario"))
            r.UserId = valor;
    }
    return r;
}

void GrabarUltimoAcceso(const UltimoAcceso& acceso) {
    const QString carpeta = base::CarpetaConfiguracion();
    if (!QDir().mkpath(carpeta)) return;
    const QString ruta = carpeta + kArchivo;
    try {
        base::ArchivoCompleto archivo(ruta);
        archivo.Escribir((QStringLiteral("Servidor=") + sinSaltos(acceso.Servidor) + QStringLiteral("\nBaseDeDatos=") +
                          sinSaltos(acceso.DbName) + QStringLiteral("\nUsuario=") + sinSaltos(acceso.UserId) +
                          QStringLiteral("\n"))
                             .toUtf8());
        archivo.Confirmar();
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    } catch (const base::Error&) {
        // Nothing offered next time; the sign-in itself goes on.
    }
}
