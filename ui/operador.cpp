// The program-wide current operator. Until main or a test installs another one the
// headless operator answers, so that code running without a window never blocks on a
// dialog. The slot is dropped by base::ReiniciarGlobales (tests).
#include "ui/operador.h"
#include <utility>
#include "base/globales.h"
#include "ui/operador_headless.h"

namespace ui {

QString TituloPrograma() { return QStringLiteral("RmAutoImpr"); }

namespace {
base::Global<Operador>& ranura() {
    static base::Global<Operador> actual(
        []() -> std::unique_ptr<Operador> { return std::make_unique<OperadorHeadless>(); });
    return actual;
}

std::function<void()>& antesDePreguntar() {
    static std::function<void()> accion;
    return accion;
}
}  // namespace

Operador& operador() {
    if (antesDePreguntar()) std::exchange(antesDePreguntar(), {})();
    return ranura().obtener();
}

void AntesDePreguntar(std::function<void()> accion) { antesDePreguntar() = std::move(accion); }

void instalarOperador(std::unique_ptr<Operador> op) { ranura().instalar(std::move(op)); }

}  // namespace ui
