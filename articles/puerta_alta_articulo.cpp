#include "articles/puerta_alta_articulo.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <cstdio>
#include "articles/frm_art_alta.h"
#include "companion/zorvkit.h"
#include "session/decoracion.h"
#include "session/inicio_sistema.h"
#include "session/sesion.h"

namespace {
bool sinInteraccion(const QString& plataforma) {
    return plataforma.startsWith(QLatin1String("offscreen")) || plataforma.startsWith(QLatin1String("minimal"));
}
}  // namespace

bool HayPantallaParaVentanas() {
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (sinInteraccion(plataforma)) return false;
    const bool pideServidor = plataforma.isEmpty() || plataforma.startsWith(QLatin1String("xcb")) ||
                              plataforma.startsWith(QLatin1String("wayland"));
    return !pideServidor || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString MensajeSinPantalla() {
    return QStringLiteral(
        "--alta-articulo abre la ventana \"Articulos\" y necesita una pantalla "
        "(DISPLAY o WAYLAND_DISPLAY); no hay ninguna disponible.\n");
}

int PuertaAltaArticulo(const QString& codigoBarras) {
    if (sinInteraccion(QGuiApplication::platformName())) {
        std::fputs(MensajeSinPantalla().toLocal8Bit().constData(), stderr);
        return 2;
    }
    return AltaArticuloConInicio(codigoBarras, stdout);
}

int AltaArticuloConInicio(const QString& codigoBarras, std::FILE* salida) {
    QString conexion;
    InicioSistema(false, QString(), conexion, 3);
    if (gSesion().Terminado) return 2;
    FrmArtAlta ventana;
    DecoraFormulario(&ventana);
    ventana.adjustSize();
    ZkGeneral().PreparaFormulario(&ventana, true);
    ventana.Campo(QStringLiteral("Codigo"))->setText(codigoBarras);
    ventana.exec();
    if (ventana.CodArtNuevo.isEmpty()) return 1;
    std::fputs((ventana.CodArtNuevo + QLatin1Char('\n')).toLocal8Bit().constData(), salida);
    std::fflush(salida);
    return 0;
}
