// The error dialog of DB_Dll: TratamientoErrores shows a failure, appends the answer to
// its log (gLogErr, or QVERR.LOG in the application folder) and returns it; nothing it
// does can raise.
#include "base/carpeta_aplicacion.h"
#include "base/entorno.h"
#include "base/pasos.h"
#include "base/reloj.h"
#include "companion/dialogo_error.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"

void DB_Dll::ArchivoErrores(const base::Variant& valor) { gLogErr = valor.toString(); }

int DB_Dll::TratamientoErrores(const base::Error& CodErr, int Botones, const QString& Rutina) {
    if (CodErr.Number == 0) return 0;
    int respuesta = 0;
    QString ruta;
    base::EjecutarPasos(
        {
            [&] { ruta = gLogErr.isEmpty() ? base::CarpetaAplicacion() + QStringLiteral("QVERR.LOG") : gLogErr; },
            [&] { respuesta = dialogo_error::Mostrar(CodErr, Botones, Rutina); },
            [&] {
                dialogo_error::AgregarAlLog(ruta,
                                            dialogo_error::LineaLog(base::Reloj::Ahora(), Rutina, CodErr, respuesta));
            },
        },
        base::IgnorarFalla);
    return respuesta;
}

base::Manejador DB_Dll::ManejadorErrores(const QString& Rutina, int Botones) {
    return [this, Rutina, Botones](const base::Error& e) { return TratamientoErrores(e, Botones, Rutina); };
}
