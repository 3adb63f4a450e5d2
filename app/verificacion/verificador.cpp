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
    // The first two lines tell: the file is not read further.
    std::vector<LineaLeida> lineas;
    try {
        LectorDeLineas lector(ruta);
        LineaLeida l;
        while (lineas.size() < 2 && lector.Siguiente(l)) lineas.push_back(l);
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

QStringList Verificar(const QStringList& rutas, DestinoDeHallazgos& destino) {
    QStringList noLeidos;
    QSet<QString> vistos;
    for (const QString& ruta : rutas) {
        if (vistos.contains(canonica(ruta))) continue;
        vistos.insert(canonica(ruta));
        const QString nombre = QFileInfo(ruta).fileName();
        if (!QFileInfo(ruta).isFile()) {
            noLeidos << ruta + QStringLiteral(": el archivo no existe o no es un archivo");
            continue;
        }
        const ClaseDeArchivo clase = Reconocer(ruta);
        try {
            switch (clase) {
            case ClaseDeArchivo::Desconocida:
                noLeidos << ruta + QStringLiteral(": no es un archivo de remitos ni del libro IVA compras");
                continue;
            case ClaseDeArchivo::Remitos:
                for (const Hallazgo& h : VerificarRemitos(ruta)) destino.Agregar(h);
                break;
            case ClaseDeArchivo::Comprobantes:
            case ClaseDeArchivo::Alicuotas: {
                QString otro = pareja(ruta, clase);
                if (!otro.isEmpty() && vistos.contains(canonica(otro))) otro.clear();  // checked already
                if (!otro.isEmpty()) vistos.insert(canonica(otro));
                const bool esComprobantes = clase == ClaseDeArchivo::Comprobantes;
                VerificarCompras(esComprobantes ? ruta : otro, esComprobantes ? otro : ruta, destino);
                break;
            }
            }
        } catch (const base::Error& e) {
            noLeidos << nombre + QStringLiteral(": ") + e.Description;
        }
    }
    return noLeidos;
}

Verificacion Verificar(const QStringList& rutas) {
    Verificacion v;
    ListaDeHallazgos lista;
    v.noLeidos = Verificar(rutas, lista);
    v.hallazgos = std::move(lista.hallazgos);
    return v;
}

int EstadoDeVerificacion(const Verificacion& v) { return EstadoDeVerificacion(Resumir(v.hallazgos), v.noLeidos); }

int EstadoDeVerificacion(const Resumen& r, const QStringList& noLeidos) {
    if (!noLeidos.isEmpty()) return 2;
    if (r.rechazadas > 0) return 1;
    return r.dudosas > 0 ? 3 : 0;
}

QStringList Informe(const Verificacion& v) {
    QStringList lineas;
    for (const Hallazgo& h : v.hallazgos) lineas << LineaDeInforme(h);
    return lineas;
}

QString RutaDeInforme(const QString& archivo) { return archivo + QStringLiteral(".VERIFICACION.TXT"); }

namespace {

// The report written as the findings come, begun at the first one; a report that cannot
// be written stops being written, and the findings are still counted.
class InformeEnCurso : public DestinoDeHallazgos {
  public:
    explicit InformeEnCurso(const QString& ruta) : ruta_(ruta) {}

    void Agregar(const Hallazgo& h) override {
        conteo_.Contar(h);
        ++cantidad_;
        escribir(LineaDeInforme(h));
    }
    // The lines of the files not checked, then the report replaces the old one.
    void Terminar(const QStringList& noLeidos) {
        for (const QString& l : noLeidos) escribir(l);
        if (!archivo_) return;
        try {
            archivo_->Confirmar();
        } catch (const base::Error& e) {
            fallar(e);
        }
    }
    bool Vacio() const { return cantidad_ == 0; }
    Resumen Total() const { return conteo_.Total(); }
    bool Fallido() const { return fallido_; }
    const QString& Fallo() const { return fallo_; }

  private:
    QString ruta_, fallo_;
    bool fallido_ = false;
    std::unique_ptr<base::ArchivoCompleto> archivo_;
    ConteoDeLineas conteo_;
    qint64 cantidad_ = 0;

    void escribir(const QString& linea) {
        if (fallido_) return;
        try {
            if (!archivo_) archivo_ = std::make_unique<base::ArchivoCompleto>(ruta_);
            archivo_->EscribirLinea(linea);
        } catch (const base::Error& e) {
            fallar(e);
        }
    }
    void fallar(const base::Error& e) {
        fallido_ = true;
        fallo_ = e.Description;
        archivo_.reset();  // its temporary file goes with it
    }
};

}  // namespace

Resumen VerificarDespuesDeExportar(const QStringList& rutas, const QString& rutaInforme) {
    InformeEnCurso informe(rutaInforme);
    const QStringList noLeidos = Verificar(rutas, informe);
    const Resumen r = informe.Total();
    if (informe.Vacio() && noLeidos.isEmpty()) {
        if (QFileInfo(rutaInforme).isFile()) QFile::remove(rutaInforme);
        return r;
    }
    // Written line by line: a month's report can be as long as the month.
    informe.Terminar(noLeidos);
    const QString donde =
        !informe.Fallido()
            ? QStringLiteral("El informe está en : ") + rutaInforme + QStringLiteral(" ")
            : QStringLiteral("No se pudo grabar el informe en ") + rutaInforme + QStringLiteral(": ") + informe.Fallo();
    ui::operador().MsgBox(QStringLiteral("Verificación de los archivos generados: %1 línea(s) serían rechazadas por la "
                                         "importación y %2 línea(s) son dudosas. ")
                                  .arg(r.rechazadas)
                                  .arg(r.dudosas) +
                              donde,
                          ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
    return r;
}

}  // namespace verificacion
