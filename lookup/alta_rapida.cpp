#include "lookup/alta_rapida.h"

namespace lookup {

namespace {
AltaRapidaArticulo& instalada() {
    static AltaRapidaArticulo alta;
    return alta;
}
}  // namespace

void InstalarAltaRapidaArticulo(AltaRapidaArticulo alta) { instalada() = std::move(alta); }
const AltaRapidaArticulo& AltaRapida() { return instalada(); }

}  // namespace lookup
