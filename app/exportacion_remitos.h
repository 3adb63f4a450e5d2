// The remitos information file export, run by the main window's ActualizarDatos: the
// checks of the window's fields, then REMITOS_<MMM>_<year>.txt in the destination
// folder with the issuer's CUIT, the period and, for every remitos receipt book that
// issued remitos in the period, its CAI, point of sale, document type 91 and last
// number. Every message goes through the operator; a failure goes to the companion
// library's error report (4 retries the step, 5 goes on, anything else leaves).
//
// The file is replaced whole or not at all: the lines go into a temporary file and the
// old file is replaced only when the run reaches its end. A run that is refused, fails,
// is abandoned or killed leaves the old file as it was. A month without remitos removes
// the old file, as the suite does.
#pragma once
#include <QString>
#include <functional>
#include "base/resultado.h"

class ArchivosEnCurso;

namespace remitos {

// The window's fields at the moment Grabar is pressed.
struct Pedido {
    int mes = -1;         // selection of the month list: -1 none, 0 "(Seleccione un Mes)", 1-12
    QString abreviatura;  // the month list's Tag, "ENE" ... "DIC"
    QString anio;         // the year field as typed
    QString desde;        // FECHA_DESDE, dd/mm/yyyy
    QString hasta;        // FECHA_HASTA, dd/mm/yyyy
    QString carpeta;      // the folder field as typed
};

// The checks before anything is read: month chosen, year given and valid, period
// computed, folder given. Shows the first refusal and returns false.
bool Validar(const Pedido& pedido);

// The folder as given (with its final "/") + "REMITOS_" + month + "_" + year as typed +
// ".txt". The folder text is neither cut nor trimmed.
QString RutaDelArchivo(const Pedido& pedido);

// The window's line writer (FrmRmAutoImpr::CrearArchivo): true when the line was written.
using EscritorDeLineas = std::function<bool(const QString& ruta, const QString& dato, bool noAgrega)>;

// The run after Validar: Escrito when the file is in place (success message shown);
// Rechazado when there was nothing to write or a value would break the file (message
// shown); Fallido when the file could not be written; Cancelado when the operator left
// at the error report. `archivos` holds the file in progress that `escribir` writes.
base::Resultado Exportar(const Pedido& pedido, const EscritorDeLineas& escribir, ArchivosEnCurso& archivos);

}  // namespace remitos
