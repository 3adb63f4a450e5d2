// What the main window's exports (remitos, purchases) share as routines: a failure goes
// to the window's error report as "ActualizarDatos", and whatever the ending the
// progress indication is closed and the recordset the export walks is closed.
#pragma once
#include "base/pasos.h"

namespace ado {
class Recordset;
}

class RutinaDeExportacion : public base::Rutina {
  public:
    explicit RutinaDeExportacion(ado::Recordset& recorrido);
};
