// The scripted operator the test entry installs before each test of the window layers:
// tests queue its answers and read back every message it was shown.
#pragma once
#include "ui/operador_guionado.h"

namespace prueba {
inline ui::OperadorGuionado& Guion() { return dynamic_cast<ui::OperadorGuionado&>(ui::operador()); }
}  // namespace prueba
