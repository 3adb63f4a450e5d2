#include "data/rutina_exportacion.h"
#include "ado/recordset.h"
#include "ado/connection.h"
#include "companion/zorvkit.h"

RutinaDeExportacion::RutinaDeExportacion(ado::Recordset& recorrido)
    : base::Rutina(ManejadorTrataError(QStringLiteral("ActualizarDatos"))) {
    AlSalir([&recorrido] {
        if (recorrido.State() != ado::adStateClosed) recorrido.Close();
    });
    AlSalir([] {
        if (ZkAvance().Abierto()) ZkAvance().CierraAvance();
    });
}
