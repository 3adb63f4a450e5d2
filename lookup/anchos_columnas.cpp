#include "lookup/anchos_columnas.h"

#include "base/archivo_completo.h"
#include "base/carpeta_aplicacion.h"
#include "base/archivos.h"
#include "base/error.h"
#include "base/texto.h"
#include "companion/zorvkit.h"

using namespace base;

namespace lookup {

namespace {

QString comillas(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

}  // namespace

QString ArchivoAnchos() { return CarpetaAplicacion() + QStringLiteral("CONSULTASLEN.QVX"); }

QStringList CamposDelimitados(const QString& linea) {
    QStringList campos;
    QString actual;
    bool entreComillas = false;
    for (const QChar c : linea) {
        if (c == QLatin1Char('"'))
            entreComillas = !entreComillas;
        else if (c == QLatin1Char(',') && !entreComillas) {
            campos << actual;
            actual.clear();
        } else
            actual += c;
    }
    campos << actual;
    return campos;
}

QList<double> LeerAnchos(const QString& ruta, const QString& tabla) {
    QList<double> anchos;
    if (!ExisteArchivo(ruta)) return anchos;
    for (const QString& linea : LeerLineas(ruta)) {
        const QStringList campos = CamposDelimitados(linea);
        if (campos.size() < 2 || !Iguales(Trim(campos[0]), Trim(tabla))) continue;
        QString lista = campos[1];
        for (int p = InStr(lista, QStringLiteral("|")); p > 0; p = InStr(lista, QStringLiteral("|"))) {
            const QString texto = Left(lista, p - 1);
            lista = Mid(lista, p + 1);
            double ancho = 0;
            try {
                ancho = ZkGeneral().TextoAImporte(texto) / 10000.0;
            } catch (const Error&) {
                break;  // too large to read
            }
            if (ancho < 0 || ancho > kAnchoMaximoTwips) break;
            anchos << ancho;
        }
        break;
    }
    return anchos;
}

void GrabarAnchos(const QString& ruta, const QString& tabla, const QList<int>& anchosTwips) {
    QString lista;
    for (int a : anchosTwips) lista += QString::number(a) + QLatin1Char('|');
    ArchivoCompleto archivo(ruta);
    if (ExisteArchivo(ruta)) {
        for (const QString& linea : LeerLineas(ruta)) {
            if (linea.isEmpty()) continue;
            const QStringList campos = CamposDelimitados(linea);
            if (!Iguales(Trim(campos.value(0)), Trim(tabla))) archivo.EscribirLinea(linea);
        }
    }
    archivo.EscribirLinea(comillas(tabla) + QLatin1Char(',') + comillas(lista));
    archivo.Confirmar();
}

}  // namespace lookup
