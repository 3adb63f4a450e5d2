#include "articles/base_maestra.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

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

// The usual network failures in the operator's words; any other in Qt's.
QString motivo(const QNetworkReply& r) {
    switch (r.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("conexión rechazada");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("no se encontró el servidor");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("el servidor cerró la conexión");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("falló la conexión segura");
    default:
        return r.errorString();
    }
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

    QNetworkAccessManager red;
    QNetworkRequest pedido(url);
    pedido.setRawHeader("Accept", "application/json, text/plain, */*");
    QNetworkReply* respuesta = red.get(pedido);
    QEventLoop espera;
    QTimer reloj;
    reloj.setSingleShot(true);
    bool agotado = false, excedido = false;
    QObject::connect(&reloj, &QTimer::timeout, &espera, [&] {
        agotado = true;
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, &espera, [&](qint64 recibidos, qint64 total) {
        if ((recibidos > kTamanioMaximoBaseMaestra || total > kTamanioMaximoBaseMaestra) && !excedido) {
            excedido = true;
            respuesta->abort();
        }
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    bool cancelada = cancelacion && cancelacion->Pedida();
    if (cancelacion)
        QObject::connect(cancelacion, &CancelacionBaseMaestra::cancelada, &espera, [&] {
            cancelada = true;
            respuesta->abort();
            espera.quit();
        });
    reloj.start(esperaMs);
    if (cancelada)
        respuesta->abort();
    else if (!respuesta->isFinished())
        espera.exec(cancelacion ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    reloj.stop();

    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cancelada) {
        r.cancelada = true;
        r.falla = QStringLiteral("Consulta a la Base Maestra cancelada.");
    } else if (agotado) {
        r.falla =
            QStringLiteral("La Base Maestra no respondió en el tiempo de espera (%1 s).").arg((esperaMs + 999) / 1000);
    } else if (excedido) {
        r.falla = QStringLiteral("La respuesta de la Base Maestra es demasiado grande.");
    } else if (estado != 0 && estado != 200) {
        r.falla = QStringLiteral("La Base Maestra respondió con el estado HTTP %1.").arg(estado);
    } else if (respuesta->error() != QNetworkReply::NoError || estado == 0) {
        r.falla = QStringLiteral("No se pudo consultar la Base Maestra (") + motivo(*respuesta) + QStringLiteral(").");
    } else {
        r.correcta = true;
        r.texto = decodificar(respuesta->readAll(), respuesta->header(QNetworkRequest::ContentTypeHeader).toString());
    }
    delete respuesta;
    return r;
}
