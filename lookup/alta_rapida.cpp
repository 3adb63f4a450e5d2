#include "lookup/alta_rapida.h"

#include "base/globales.h"

namespace lookup {

namespace {
AltaRapidaArticulo& instalada() {
    static AltaRapidaArticulo alta;
    static const bool registrada = [] {
        base::AlReiniciar([] { alta = nullptr; });   // tests start without one
        return true;
    }();
    (void)registrada;
    return alta;
}
}  // namespace

void InstalarAltaRapidaArticulo(AltaRapidaArticulo alta) { instalada() = std::move(alta); }
const AltaRapidaArticulo& AltaRapida() { return instalada(); }

}  // namespace lookup
