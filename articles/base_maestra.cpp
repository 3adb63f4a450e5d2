#include "articles/base_maestra.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringDecoder>
#include "articles/red/consulta_http.h"

QUrl DireccionConsultaCodigo(const QString& urlBase, const QString& codigo) {
    QUrl url(urlBase.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.host().isEmpty())
        return QUrl();
    QString camino = url.path();
    while (camino.endsWith(QLatin1Char('/'))) camino.chop(1);
    url.setPath(camino + QStringLiteral("/ws/inicio.php"));
    url.setQuery(QStringLiteral("opcion=GetCodigo&codigo=") + QString::fromLatin1(QUrl::toPercentEncoding(codigo)),
                 QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}

namespace {

QString decodificar(const QByteArray& cuerpo, const QString& tipoContenido) {
    const qsizetype i = tipoContenido.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (i >= 0) {
        QString juego = tipoContenido.mid(i + 8).section(QLatin1Char(';'), 0, 0).trimmed();
        juego.remove(QLatin1Char('"'));
        QStringDecoder decodificador(juego.toLatin1().constData());
        if (decodificador.isValid()) return decodificador.decode(cuerpo);
    }
    return QString::fromUtf8(cuerpo);
}

// The network module's function: beside the installed program (<prefix>/lib/rmautoimpr/modulos),
// else where the build left it. Loaded once; null (and `donde` says where it was looked
// for) when it cannot be.
ConsultaHttp consultaHttp(QString& donde) {
    static QString buscado;
    static const ConsultaHttp funcion = [] {
        const QStringList lugares = {QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../lib/rmautoimpr/modulos/") + QLatin1String(kModuloRed),
                                     QStringLiteral(RM_DIR_MODULOS "/") + QLatin1String(kModuloRed)};
        for (const QString& lugar : lugares) {
            if (!QFileInfo::exists(lugar)) continue;
            QLibrary modulo(QFileInfo(lugar).absoluteFilePath());
            if (auto f = reinterpret_cast<ConsultaHttp>(modulo.resolve(kFuncionConsultaHttp))) return f;
        }
        buscado = lugares.join(QStringLiteral(", "));
        return ConsultaHttp{nullptr};
    }();
    donde = buscado;
    return funcion;
}

}  // namespace

RespuestaBaseMaestra ConsultarBaseMaestra(const QString& urlBase, const QString& codigo, int esperaMs,
                                          CancelacionBaseMaestra* cancelacion) {
    RespuestaBaseMaestra r;
    if (urlBase.trimmed().isEmpty()) {
        r.falla = QStringLiteral("No está configurada la dirección de la Base Maestra (URLBaseMaestra).");
        return r;
    }
    const QUrl url = DireccionConsultaCodigo(urlBase, codigo);
    if (!url.isValid()) {
        r.falla = QStringLiteral("La dirección de la Base Maestra (URLBaseMaestra) no es válida: ") + urlBase.trimmed();
        return r;
    }

    QString donde;
    const ConsultaHttp consultar = consultaHttp(donde);
    if (!consultar) {
        r.falla = QStringLiteral("No se pudo consultar la Base Maestra (no se encuentra el módulo de red: ") + donde +
                  QStringLiteral(").");
        return r;
    }
    PedidoHttp pedido;
    pedido.url = url;
    pedido.aceptar = "application/json, text/plain, */*";
    pedido.esperaMs = esperaMs;
    pedido.maximo = kTamanioMaximoBaseMaestra;
    pedido.cancelacion = cancelacion;
    if (cancelacion) pedido.pedida = [cancelacion] { return cancelacion->Pedida(); };
    RespuestaHttp respuesta;
    consultar(pedido, respuesta);

    switch (respuesta.fin) {
    case RespuestaHttp::Fin::Cancelada:
        r.cancelada = true;
        r.falla = QStringLiteral("Consulta a la Base Maestra cancelada.");
        break;
    case RespuestaHttp::Fin::Agotada:
        r.falla =
            QStringLiteral("La Base Maestra no respondió en el tiempo de espera (%1 s).").arg((esperaMs + 999) / 1000);
        break;
    case RespuestaHttp::Fin::Excedida:
        r.falla = QStringLiteral("La respuesta de la Base Maestra es demasiado grande.");
        break;
    case RespuestaHttp::Fin::Fallida:
        if (respuesta.estado != 0 && respuesta.estado != 200)
            r.falla = QStringLiteral("La Base Maestra respondió con el estado HTTP %1.").arg(respuesta.estado);
        else
            r.falla =
                QStringLiteral("No se pudo consultar la Base Maestra (") + respuesta.motivo + QStringLiteral(").");
        break;
    case RespuestaHttp::Fin::Completa:
        r.correcta = true;
        r.texto = decodificar(respuesta.cuerpo, respuesta.tipoContenido);
        break;
    }
    return r;
}
