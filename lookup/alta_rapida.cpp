#include "lookup/alta_rapida.h"

#include "base/globales.h"

namespace lookup {

namespace {
AltaRapidaArticulo& instalada() {
    static base::Global<AltaRapidaArticulo> alta;  // tests start without one
    return alta.obtener();
}
}  // namespace

void InstalarAltaRapidaArticulo(AltaRapidaArticulo alta) { instalada() = std::move(alta); }
const AltaRapidaArticulo& AltaRapida() { return instalada(); }

}  // namespace lookup
