// The program-wide current operator. Until main or a test installs another one the
// headless operator answers, so that code running without a window never blocks on a
// dialog. The slot is dropped by base::ReiniciarGlobales (tests).
#include "ui/operador.h"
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
}  // namespace

Operador& operador() { return ranura().obtener(); }

void instalarOperador(std::unique_ptr<Operador> op) { ranura().instalar(std::move(op)); }

}  // namespace ui
