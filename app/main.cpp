// Program entry: reads the command line, then creates a database (--crear-base), runs
// a job without a window (--remitos, --script) or shows the main window. A wrong command line,
// a missing display for a window or a database that cannot be created end with a
// message on stderr and exit 2.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include "app/alta_rapida_articulos.h"
#include "app/linea_de_comandos.h"
#include "app/trabajos.h"
#include "base/error.h"
#include "base/lugares.h"
#include "base/regional.h"
#include "base/temporales_en_curso.h"
#include "schema/esquema.h"
#include "session/sesion.h"
#include "ui/traducciones_qt.h"

namespace {

void imprimir(const QString& texto) { std::fputs(texto.toLocal8Bit().constData(), stderr); }

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (and be reported) instead of killing the run.
    base::PrepararSenialesDeArchivos();
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    const LineaDeComandos l = LineaDeComandos::Leer(argumentos);
    if (!l.error.isEmpty()) {
        imprimir(l.MensajeDeError());
        return 2;
    }
    if (l.version()) {
        std::fputs(LineaDeComandos::Version().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (l.ayuda()) {
        std::fputs(LineaDeComandos::Ayuda().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Without a window no display is needed; a window without one is refused here,
    // before Qt would abort. A run that shows nothing draws no text either: the minimal
    // platform spares it loading the system's fonts, about half of a short run's work.
    if (l.sinVentana()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "minimal");
    } else if (!HayPantalla()) {
        imprimir(
            QStringLiteral("rmautoimpr: no hay pantalla para mostrar la ventana (DISPLAY o WAYLAND_DISPLAY "
                           "vacíos). Sin ventana: --remitos AAAA-MM --carpeta DIR; vea --help.\n"));
        return 2;
    }
    // Qt keeps its per-session files in XDG_RUNTIME_DIR and warns on stderr when it is
    // unset (cron, su, a service without a login): the user's private folder serves.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        try {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base::CarpetaPrivada().chopped(1)));
        } catch (const base::Error&) {
            // Refused (another user's folder): the working files' step names it.
        }
    }
    // Qt reads only the program's name: every other word is the program's own.
    static int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    QApplication::setApplicationName(QStringLiteral("RmAutoImpr"));
    ui::CargarTraduccionesQt();
    InstalarAltaRapidaDeArticulos();
    if (l.tiene("--regional")) base::Regional::establecer(base::Regional::desdeLocale(l.valor("--regional")));
    gSesion().LineaDeComandos = l.parametros;

    if (l.tiene("--crear-base")) {
        try {
            esquema::CrearBase(l.valor("--crear-base"), l.tiene("--demo"));
        } catch (const base::Error& e) {
            imprimir(QStringLiteral("No se pudo crear la base ") + l.valor("--crear-base") + QStringLiteral(": ") +
                     e.Description + QStringLiteral("\n"));
            return 2;
        }
        if (l.trabajo().isEmpty()) return 0;
    }
    if (l.trabajo().isEmpty()) return CorrerVentana(l);
    const Corredor correr = CorredorDe(l.trabajo());
    if (!correr) {
        imprimir(QStringLiteral("rmautoimpr: ") + l.trabajo() +
                 QStringLiteral(" no está disponible en este programa\n"));
        return 2;
    }
    return correr(l);
}
