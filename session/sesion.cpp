// Session values and the program's end.
#include "session/sesion.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include "base/globales.h"

namespace {
base::Global<Sesion>& sesionActual() {
    static base::Global<Sesion> s;
    return s;
}
// The installed ending; empty: finPorDefecto.
std::function<void(int)>& fin() {
    static base::Global<std::function<void(int)>> f;
    return f.obtener();
}

// The suite's End: every window is closed and the process leaves. Inside the event
// loop the loop is asked to end (main returns its code); before it runs (during the
// main window's load) the process leaves at once.
void finPorDefecto(int codigo) {
    if (QThread::currentThread()->loopLevel() > 0) {
        QApplication::closeAllWindows();
        QCoreApplication::exit(codigo);
    } else {
        std::exit(codigo);
    }
}
}  // namespace

Sesion& gSesion() { return sesionActual().obtener(); }

void InstalarFinDelPrograma(std::function<void(int)> nuevo) { fin() = std::move(nuevo); }

void TerminarPrograma(int codigo) {
    gSesion().Terminado = true;
    if (fin())
        fin()(codigo);
    else
        finPorDefecto(codigo);
}
