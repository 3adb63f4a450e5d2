// How the lookup engine shows its windows: modally (exec) unless a test has installed
// a script that drives the window instead. Dropped by base::ReiniciarGlobales().
#pragma once
#include <functional>

class QDialog;

namespace lookup {

using MostrarVentana = std::function<void(QDialog&)>;

void MostrarModal(QDialog& ventana);
void InstalarMostrarModal(MostrarVentana mostrar);

}  // namespace lookup
