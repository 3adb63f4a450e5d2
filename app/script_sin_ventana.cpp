#include "app/script_sin_ventana.h"

#include <cstdio>
#include "session/ejecutar_script.h"
#include "session/inicio_sistema.h"
#include "session/sesion.h"

int EjecutarScriptSinVentana(const QString& parametros, const QString& script) {
    QString conexion;
    InicioSistema(false, parametros, conexion, 3);
    if (gSesion().Terminado) return 2;
    bool permitido = false;
    const ResultadoScript r = Ejecutar(script, nullptr, QString(), permitido, false);
    if (!r.log.isEmpty()) std::fprintf(stderr, "Registro del script: %s\n", r.log.toLocal8Bit().constData());
    return r.completo && !r.erroresRegistrados ? 0 : 1;
}
