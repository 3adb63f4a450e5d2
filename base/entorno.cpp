// The program's folder and executable name (fixed by tests, otherwise the running
// binary's) and the environment variables. Fixed values are dropped by
// ReiniciarGlobales so that no test sees another's.
#include "base/entorno.h"
#include "base/globales.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace base {

namespace {
// The values a test fixed; none until one is fixed.
struct Fijos {
    std::optional<QString> carpeta;
    std::optional<QString> nombre;
};
Fijos& fijos() {
    static Global<Fijos> f;
    return f.obtener();
}
std::optional<QString>& carpetaFija() { return fijos().carpeta; }
std::optional<QString>& nombreFijo() { return fijos().nombre; }
QString sinBarraFinal(QString s) {
    while (s.size() > 1 && (s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\')))) s.chop(1);
    return s;
}
}  // namespace

QString Entorno::CarpetaPrograma() {
    if (carpetaFija()) return *carpetaFija();
    if (QCoreApplication::instance()) return sinBarraFinal(QCoreApplication::applicationDirPath());
    return sinBarraFinal(QDir::currentPath());
}

QString Entorno::NombreEjecutable() {
    if (nombreFijo()) return *nombreFijo();
    if (QCoreApplication::instance()) return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("rmautoimpr");
}

void Entorno::FijarCarpetaPrograma(const QString& carpeta) { carpetaFija() = sinBarraFinal(carpeta); }

void Entorno::FijarNombreEjecutable(const QString& nombre) { nombreFijo() = nombre; }

QString Entorno::Variable(const QString& nombre) { return qEnvironmentVariable(nombre.toLocal8Bit().constData()); }

}  // namespace base
