#include "lookup/mostrar_modal.h"

#include <QDialog>
#include "base/globales.h"

namespace lookup {

namespace {
MostrarVentana& instalada() {
    static base::Global<MostrarVentana> mostrar;  // tests start without one
    return mostrar.obtener();
}
}  // namespace

void MostrarModal(QDialog& ventana) {
    if (instalada())
        instalada()(ventana);
    else
        ventana.exec();
}

void InstalarMostrarModal(MostrarVentana mostrar) { instalada() = std::move(mostrar); }

}  // namespace lookup
