#include "app/trabajos.h"

#include <QApplication>
#include <cstdio>
#include <QLineEdit>
#include "app/frm_rm_auto_impr.h"
#include "app/linea_de_comandos.h"
#include "app/consulta_por_linea.h"
#include "app/esquema_sin_ventana.h"
#include "app/script_sin_ventana.h"
#include "app/verificacion/verificador.h"
#include "articles/puerta_alta_articulo.h"
#include "session/frm_acceso.h"
#include "session/sesion.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_headless.h"
#include "ui/operador_qt.h"

namespace {

// --remitos / --compras YYYY-MM --carpeta DIR: the month's files without showing the
// window: its own load (start-up, restored state), then year, month and folder as a
// user would give them, and the button's routine (`grabar`). The window's state is not
// saved, so a scheduled run changes nothing the user sees next time.
int exportacionSinVentana(const LineaDeComandos& l, const char* opcion, base::Resultado (FrmRmAutoImpr::*grabar)()) {
    ui::instalarOperador(std::make_unique<ui::OperadorHeadless>());
    FrmRmAutoImpr ventana;
    ventana.Form_Load();
    if (gSesion().Terminado) return 2;
    const QString periodo = PeriodoDe(l.valor(opcion));
    ventana.Campo(QStringLiteral("AÑO"))->setText(QString::number(AnioDePeriodo(periodo)));
    ventana.cmbCuatrimestre->setListIndex(MesDePeriodo(periodo));
    ventana.Campo(QStringLiteral("Carpeta"))->setText(l.valor("--carpeta"));
    return EstadoDeSalida((ventana.*grabar)());
}

int remitosSinVentana(const LineaDeComandos& l) {
    return exportacionSinVentana(l, "--remitos", &FrmRmAutoImpr::ActualizarDatos);
}

int comprasSinVentana(const LineaDeComandos& l) {
    return exportacionSinVentana(l, "--compras", &FrmRmAutoImpr::ActualizarDatosCompras);
}

// --script FILE: the suite's start-up on the parameter string, then the script runner.
int scriptSinVentana(const LineaDeComandos& l) {
    ui::instalarOperador(std::make_unique<ui::OperadorHeadless>());
    return EjecutarScriptSinVentana(l.parametros, l.valor("--script"));
}

// --crear-esquema [--demo]: the schema in the database of the parameter string.
int crearEsquema(const LineaDeComandos& l) {
    ui::instalarOperador(std::make_unique<ui::OperadorHeadless>());
    return CrearEsquemaSinVentana(l.parametros, l.tiene("--demo"));
}

// --alta-articulo [BARCODE]: the start-up, then the article quick-create window.
int altaArticulo(const LineaDeComandos& l) {
    if (!HayPantallaParaVentanas()) {
        std::fputs(MensajeSinPantalla().toLocal8Bit().constData(), stderr);
        return 2;
    }
    ui::OperadorQt::setDialogoAcceso(&frmAcceso::Mostrar);
    ui::instalarOperador(std::make_unique<ui::OperadorQt>());
    return PuertaAltaArticulo(l.valor("--alta-articulo"));
}

// --verificar FILE [FILE...]: the files read back, no connection; the report on
// stdout as it is found, the count on stderr.
int verificar(const LineaDeComandos& l) {
    struct Salida : verificacion::DestinoDeHallazgos {
        verificacion::ConteoDeLineas conteo;
        void Agregar(const verificacion::Hallazgo& h) override {
            conteo.Contar(h);
            std::fputs((verificacion::LineaDeInforme(h) + QStringLiteral("\n")).toLocal8Bit().constData(), stdout);
        }
    } salida;
    const QStringList noLeidos = verificacion::Verificar(QStringList{l.valor("--verificar")} + l.palabras, salida);
    for (const QString& problema : noLeidos)
        std::fputs((QStringLiteral("rmautoimpr: ") + problema + QStringLiteral("\n")).toLocal8Bit().constData(),
                   stderr);
    const verificacion::Resumen r = salida.conteo.Total();
    std::fputs(QStringLiteral("%1 línea(s) rechazadas, %2 dudosas\n")
                   .arg(r.rechazadas)
                   .arg(r.dudosas)
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return verificacion::EstadoDeVerificacion(r, noLeidos);
}

struct Trabajo {
    const char* opcion;
    Corredor correr;
};
const Trabajo kTrabajos[] = {
    {"--remitos", &remitosSinVentana},  {"--script", &scriptSinVentana},   {"--compras", &comprasSinVentana},
    {"--alta-articulo", &altaArticulo}, {"--consulta", &EjecutarConsulta}, {"--crear-esquema", &crearEsquema},
    {"--verificar", &verificar},
};

}  // namespace

int EstadoDeSalida(base::Resultado resultado) {
    switch (resultado) {
    case base::Resultado::Escrito:
        return 0;
    case base::Resultado::EscritoConObservaciones:
        return 3;
    case base::Resultado::Rechazado:
    case base::Resultado::Fallido:
    case base::Resultado::Cancelado:
        return 1;
    }
    return 1;
}

Corredor CorredorDe(const QString& trabajo) {
    for (const Trabajo& t : kTrabajos)
        if (trabajo == QLatin1String(t.opcion)) return t.correr;
    return nullptr;
}

int CorrerVentana(const LineaDeComandos&) {
    ui::OperadorQt::setDialogoAcceso(&frmAcceso::Mostrar);
    ui::instalarOperador(std::make_unique<ui::OperadorQt>());
    FrmRmAutoImpr ventana;
    ventana.Form_Load();
    if (gSesion().Terminado) return 2;
    ventana.show();
    return QApplication::exec();
}

bool HayPantalla() {
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (plataforma.isEmpty()) return x11 || wayland;
    if (plataforma == QLatin1String("xcb")) return x11;
    if (plataforma.startsWith(QLatin1String("wayland"))) return wayland;
    return true;
}
