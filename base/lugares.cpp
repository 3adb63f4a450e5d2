// The per-user places (see lugares.h). The private folder is checked with lstat(2), so a
// link planted under its name in /tmp is refused rather than followed.
#include "base/lugares.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/entorno.h"
#include "base/error.h"

namespace base {

namespace {

QString conBarra(QString carpeta) {
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

QString variable(const char* nombre) { return Entorno::Variable(QString::fromLatin1(nombre)).trimmed(); }

// An XDG variable: used when it holds an absolute path, else the default under home.
QString carpetaXdg(const char* nombre, const char* porDefecto) {
    const QString valor = variable(nombre);
    if (!valor.isEmpty() && !QDir::isRelativePath(valor)) return conBarra(valor);
    return conBarra(QDir::homePath() + QLatin1Char('/') + QLatin1String(porDefecto));
}

QString duenio(uid_t uid) {
    if (const passwd* pw = getpwuid(uid); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

bool esNuestra(const QString& carpeta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Creates `carpeta` (its parent must exist) with mode 0700, or checks the one there.
void carpetaPropia(const QString& carpeta) {
    const QByteArray ruta = QFile::encodeName(carpeta);
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST)
        Lanzar(err::ErrorRutaArchivo, QStringLiteral("no se puede crear la carpeta de trabajo ") + carpeta);
    struct stat st {};
    if (::lstat(ruta.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        Lanzar(err::ErrorRutaArchivo,
               QStringLiteral("la carpeta de trabajo ") + carpeta + QStringLiteral(" no es una carpeta"));
    if (st.st_uid != ::geteuid())
        Lanzar(err::ErrorRutaArchivo, QStringLiteral("la carpeta de trabajo ") + carpeta +
                                          QStringLiteral(" es del usuario ") + duenio(st.st_uid));
    if ((st.st_mode & 077) != 0)
        Lanzar(err::ErrorRutaArchivo, QStringLiteral("la carpeta de trabajo ") + carpeta +
                                          QStringLiteral(" la pueden abrir otros usuarios (chmod 700 ") + carpeta +
                                          QStringLiteral(")"));
}

}  // namespace

QString CarpetaConfiguracion() { return carpetaXdg("XDG_CONFIG_HOME", ".config") + QStringLiteral("zorvsuite/"); }

QString CarpetaDatosUsuario() { return carpetaXdg("XDG_DATA_HOME", ".local/share") + QStringLiteral("zorvsuite/"); }

QString CarpetaRegistros() {
    const QString temp = variable("TEMP");
    if (!temp.isEmpty()) return conBarra(temp);
    const QString estado = carpetaXdg("XDG_STATE_HOME", ".local/state") + QStringLiteral("zorvsuite/");
    if (!QFileInfo(estado).isDir()) {
        QDir().mkpath(estado);
        QFile::setPermissions(estado, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return estado;
}

QString CarpetaTrabajo() {
    for (const char* nombre : {"TEMP", "TMP", "TMPDIR"}) {
        const QString valor = variable(nombre);
        if (!valor.isEmpty()) return conBarra(valor);
    }
    return CarpetaPrivada();
}

QString CarpetaPrivada() {
    const QString runtime = variable("XDG_RUNTIME_DIR");
    QString carpeta;
    if (!runtime.isEmpty() && !QDir::isRelativePath(runtime) && esNuestra(runtime))
        carpeta = conBarra(runtime) + QStringLiteral("zorvsuite");
    else
        carpeta = QStringLiteral("/tmp/zorvsuite-") + QString::number(::geteuid());
    carpetaPropia(carpeta);
    return conBarra(carpeta);
}

void ComprobarQueNoEsDeOtroUsuario(const QString& ruta) {
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0) return;
    if (st.st_uid == ::geteuid() || ::geteuid() == 0) return;
    Lanzar(err::ErrorRutaArchivo, QStringLiteral("el archivo ") + ruta + QStringLiteral(" es del usuario ") +
                                      duenio(st.st_uid) +
                                      QStringLiteral(" y no se puede reemplazar; use otra carpeta temporal (TEMP)"));
}

}  // namespace base
