#include "lookup/mostrar_modal.h"

#include <QDialog>
#include "base/globales.h"

namespace lookup {

namespace {
MostrarVentana& instalada() {
    static MostrarVentana mostrar;
    static const bool registrada = [] {
        base::AlReiniciar([] { mostrar = nullptr; });
        return true;
    }();
    (void)registrada;
    return mostrar;
}
}  // namespace

void MostrarModal(QDialog& ventana) {
    if (instalada()) instalada()(ventana);
    else ventana.exec();
}

void InstalarMostrarModal(MostrarVentana mostrar) { instalada() = std::move(mostrar); }

}  // namespace lookup
