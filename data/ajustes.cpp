// The program-wide settings record: created on first use, dropped by the program-wide
// reset so that the next use starts from a first load's values.
#include "data/ajustes.h"
#include "base/globales.h"

Ajustes& gAjustes() {
    static base::Global<Ajustes> ajustes;
    return ajustes.obtener();
}
