// The registry of resets of the program-wide objects: one entry per base::Global, added
// when the Global is constructed and kept for the life of the process.
#include "base/globales.h"
#include <vector>

namespace base {

namespace {
std::vector<std::function<void()>>& registro() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

namespace detalle {
void RegistrarReinicio(std::function<void()> reinicio) {
    Q_ASSERT(reinicio);
    registro().push_back(std::move(reinicio));
}
}  // namespace detalle

std::size_t CantidadDeGlobales() { return registro().size(); }

void ReiniciarGlobales() {
    // A copy: dropping one object may create another Global for the first time, which
    // registers its reset while the list is being run.
    const auto copia = registro();
    for (const auto& r : copia) r();
}

}  // namespace base
