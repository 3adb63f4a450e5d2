#include "app/verificacion/verificador.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include "app/verificacion/lineas_leidas.h"
#include "app/verificacion/verificacion_compras.h"
#include "app/verificacion/verificacion_remitos.h"
#include "base/archivo_completo.h"
#include "base/archivos.h"
#include "base/error.h"
#include "ui/operador.h"

namespace verificacion {

namespace {

const QRegularExpression& patronAlicuotas() {
    static const QRegularExpression p(QStringLiteral("^COMPRAS_.*ALICUOTA\\.TXT$"),
                                      QRegularExpression::CaseInsensitiveOption);
    return p;
}

// A file beside `ruta` named `nombre` in any case; empty when there is none.
QString vecino(const QString& ruta, const QString& nombre) {
    const QDir carpeta = QFileInfo(ruta).absoluteDir();
    for (const QString& n : carpeta.entryList(QDir::Files))
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return carpeta.filePath(n);
    return QString();
}

// The other file of a purchases pair: COMPRAS_X.TXT <-> COMPRAS_XAlicuota.TXT.
QString pareja(const QString& ruta, ClaseDeArchivo clase) {
    const QString nombre = QFileInfo(ruta).fileName();
    const QString base = nombre.left(nombre.size() - 4);  // without ".TXT"
    if (clase == ClaseDeArchivo::Comprobantes) return vecino(ruta, base + QStringLiteral("Alicuota.TXT"));
    return vecino(ruta, base.left(base.size() - 8) + QStringLiteral(".TXT"));
}

QString canonica(const QString& ruta) {
    const QFileInfo f(ruta);
    return f.exists() ? f.canonicalFilePath() : f.absoluteFilePath();
}

}  // namespace

ClaseDeArchivo Reconocer(const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    if (nombre.startsWith(QLatin1String("REMITOS_"), Qt::CaseInsensitive) &&
        nombre.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
        return ClaseDeArchivo::Remitos;
    if (patronAlicuotas().match(nombre).hasMatch()) return ClaseDeArchivo::Alicuotas;
    if (nombre.startsWith(QLatin1String("COMPRAS_"), Qt::CaseInsensitive) &&
        nombre.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
        return ClaseDeArchivo::Comprobantes;
    std::vector<LineaLeida> lineas;
    try {
        lineas = LeerLineasDelArchivo(ruta);
    } catch (const base::Error&) {
        return ClaseDeArchivo::Desconocida;
    }
    if (lineas.empty()) return ClaseDeArchivo::Desconocida;
    if (lineas[0].bytes.size() == 325) return ClaseDeArchivo::Comprobantes;
    if (lineas[0].bytes.size() == 84) return ClaseDeArchivo::Alicuotas;
    static const QRegularExpression periodo(QStringLiteral("^\\d\\d/\\d{4}$"));
    if (lineas.size() >= 2 && periodo.match(QString::fromLatin1(lineas[1].bytes)).hasMatch())
        return ClaseDeArchivo::Remitos;
    return ClaseDeArchivo::Desconocida;
}

Verificacion Verificar(const QStringList& rutas) {
    Verificacion v;
    QSet<QString> vistos;
    for (const QString& ruta : rutas) {
        if (vistos.contains(canonica(ruta))) continue;
        vistos.insert(canonica(ruta));
        const QString nombre = QFileInfo(ruta).fileName();
        if (!QFileInfo(ruta).isFile()) {
            v.noLeidos << ruta + QStringLiteral(": el archivo no existe o no es un archivo");
            continue;
        }
        const ClaseDeArchivo clase = Reconocer(ruta);
        try {
            switch (clase) {
            case ClaseDeArchivo::Desconocida:
                v.noLeidos << ruta + QStringLiteral(": no es un archivo de remitos ni del libro IVA compras");
                continue;
            case ClaseDeArchivo::Remitos: {
                const auto h = VerificarRemitos(ruta);
                v.hallazgos.insert(v.hallazgos.end(), h.begin(), h.end());
                break;
            }
            case ClaseDeArchivo::Comprobantes:
            case ClaseDeArchivo::Alicuotas: {
                QString otro = pareja(ruta, clase);
                if (!otro.isEmpty() && vistos.contains(canonica(otro))) otro.clear();  // checked already
                if (!otro.isEmpty()) vistos.insert(canonica(otro));
                const bool esComprobantes = clase == ClaseDeArchivo::Comprobantes;
                const auto h = VerificarCompras(esComprobantes ? ruta : otro, esComprobantes ? otro : ruta);
                v.hallazgos.insert(v.hallazgos.end(), h.begin(), h.end());
                break;
            }
            }
        } catch (const base::Error& e) {
            v.noLeidos << nombre + QStringLiteral(": ") + e.Description;
        }
    }
    return v;
}

int EstadoDeVerificacion(const Verificacion& v) {
    if (!v.noLeidos.isEmpty()) return 2;
    const Resumen r = Resumir(v.hallazgos);
    if (r.rechazadas > 0) return 1;
    return r.dudosas > 0 ? 3 : 0;
}

QStringList Informe(const Verificacion& v) {
    QStringList lineas;
    for (const Hallazgo& h : v.hallazgos) lineas << LineaDeInforme(h);
    return lineas;
}

QString RutaDeInforme(const QString& archivo) { return archivo + QStringLiteral(".VERIFICACION.TXT"); }

Resumen VerificarDespuesDeExportar(const QStringList& rutas, const QString& rutaInforme) {
    const Verificacion v = Verificar(rutas);
    const Resumen r = Resumir(v.hallazgos);
    if (v.hallazgos.empty() && v.noLeidos.isEmpty()) {
        if (QFileInfo(rutaInforme).isFile()) QFile::remove(rutaInforme);
        return r;
    }
    QString donde = QStringLiteral("El informe está en : ") + rutaInforme + QStringLiteral(" ");
    try {
        // Written line by line: a month's report can be as long as the month.
        base::ArchivoCompleto informe(rutaInforme);
        for (const Hallazgo& h : v.hallazgos) informe.EscribirLinea(LineaDeInforme(h));
        for (const QString& l : v.noLeidos) informe.EscribirLinea(l);
        informe.Confirmar();
    } catch (const base::Error& e) {
        donde = QStringLiteral("No se pudo grabar el informe en ") + rutaInforme + QStringLiteral(": ") + e.Description;
    }
    ui::operador().MsgBox(QStringLiteral("Verificación de los archivos generados: %1 línea(s) serían rechazadas por la "
                                         "importación y %2 línea(s) son dudosas. ")
                                  .arg(r.rechazadas)
                                  .arg(r.dudosas) +
                              donde,
                          ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
    return r;
}

}  // namespace verificacion
