#include "app/consulta_por_linea.h"

#include <cstdio>
#include <memory>
#include "app/linea_de_comandos.h"
#include "base/texto.h"
#include "lookup/definiciones_consulta.h"
#include "session/frm_acceso.h"
#include "session/inicio_sistema.h"
#include "lookup/lib_clscons3.h"
#include "session/sesion.h"
#include "ui/operador_qt.h"

using namespace base;

namespace {

// A window on a platform without a screen (offscreen, minimal) is seen by nobody.
bool pantallaVisible() {
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    return !plataforma.startsWith(QLatin1String("offscreen")) && !plataforma.startsWith(QLatin1String("minimal"));
}

void imprimirError(const QString& texto) { std::fputs((texto + QLatin1Char('\n')).toLocal8Bit().constData(), stderr); }

void escribir(const QString& linea) { std::fputs((linea + QLatin1Char('\n')).toLocal8Bit().constData(), stdout); }

// Without --campo a table with a definition returns its identifier: the first of its
// columns named ID... or CODIGO, else its last column.
QString campoPorDefecto(const QString& tabla) {
    const Lib_ClsCons3& motor = ClsCons3();
    if (Contiene(tabla, QStringLiteral("SELECT")) || !motor.gUsarMascarasConsultas) return QString();
    const auto definicion = lookup::BuscarDefinicion(motor.gRutaMascaraConsultas, tabla);
    if (!definicion) return QString();
    const QStringList columnas = definicion->Columnas.split(QLatin1Char(','));
    for (const QString& c : columnas)
        if (EmpiezaCon(Trim(c), QStringLiteral("ID")) || Iguales(Trim(c), QStringLiteral("CODIGO"))) return Trim(c);
    return Trim(columnas.last());
}

}  // namespace

int EjecutarConsulta(const LineaDeComandos& l) {
    if (!pantallaVisible()) {
        imprimirError(
            QStringLiteral("rmautoimpr: --consulta necesita una pantalla para mostrar la ventana de consulta"));
        return 2;
    }
    ui::OperadorQt::setDialogoAcceso(&frmAcceso::Mostrar);
    ui::instalarOperador(std::make_unique<ui::OperadorQt>());
    QString conexion;
    InicioSistema(false, QString(), conexion, 3);
    if (gSesion().Terminado) return 2;

    Lib_ClsCons3& motor = ClsCons3();
    motor.Checks = l.tiene("--marcar");
    motor.CampoDevuelto = l.tiene("--campo") ? l.valor("--campo") : campoPorDefecto(l.valor("--consulta"));
    Coleccion devueltos = NuevaColeccion();
    QString campoBusqueda, condicion;
    motor.ConsultaSearch(l.valor("--consulta"), devueltos, QString(), campoBusqueda, condicion, QString(),
                         l.tiene("--arbol"));

    if (l.tiene("--marcar")) {
        // Every checked row, or ticked node, on its own line; Cancel releases the values.
        if (!motor.Valores || motor.Valores->isEmpty()) return 1;
        for (const Variant& v : *motor.Valores) escribir(CStr(v));
        return 0;
    }
    if (l.tiene("--arbol")) {
        const QString valor = motor.ValorDevuelto.isEmpty() ? QString() : CStr(motor.ValorDevuelto);
        if (valor.isEmpty()) return 1;
        escribir(valor);
        return 0;
    }
    if (!motor.Valores) return 1;  // Cancel releases the values
    // Accepted with no row selected: nothing was chosen.
    const QString valor =
        motor.ValorDevuelto.isEmpty() || motor.ValorDevuelto.isNull() ? QString() : CStr(motor.ValorDevuelto);
    if (valor.isEmpty()) return 1;
    escribir(valor);
    return 0;
}
