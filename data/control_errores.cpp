// ControlErrores: the log is opened for appending before the dialog is shown and stays
// open while it is answered (base::ArchivoAgregado), so the file exists even when the
// error number is 0 and nothing is written. A log that cannot be opened or written gets
// no line: the dialog is still shown and its answer returned, so a full disk or a
// read-only folder never turns an error report into a new failure of the caller.
#include "data/control_errores.h"
#include <optional>
#include "base/archivos.h"
#include "base/reloj.h"
#include "companion/zorvkit.h"

QString ArchivoControlErrores() { return dialogo_error::RutaLogTemporal(); }

int ControlErrores(const base::Error& falla, int Botones, const QString& Rutina) {
    int respuesta = 0;
    std::optional<base::ArchivoAgregado> log;
    base::PasoGuardado([&] { log.emplace(ArchivoControlErrores()); }, base::IgnorarFalla);
    if (falla.Number != 0) {
        base::PasoGuardado([&] { respuesta = dialogo_error::Mostrar(falla, Botones, Rutina); }, base::IgnorarFalla);
        base::PasoGuardado(
            [&] {
                if (log) log->EscribirLinea(dialogo_error::LineaLog(base::Reloj::Ahora(), Rutina, falla, respuesta));
            },
            base::IgnorarFalla);
    }
    return respuesta;
}

base::Manejador ManejadorControlErrores(const QString& Rutina, int Botones) {
    return [Rutina, Botones](const base::Error& e) { return ControlErrores(e, Botones, Rutina); };
}
