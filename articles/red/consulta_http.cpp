// The network module: one GET with QNetworkAccessManager, waiting in a local event loop
// with a total time-out, an answer-size limit and a way to abandon it.
#include "articles/red/consulta_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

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

// C linkage keeps the exported symbol's name exactly the kFuncionConsultaHttp text the program
// looks up in the loaded module.
extern "C" Q_DECL_EXPORT void rm_consulta_http(const PedidoHttp& p, RespuestaHttp& r) {
    QNetworkAccessManager red;
    QNetworkRequest pedido(p.url);
    pedido.setRawHeader("Accept", p.aceptar);
    QNetworkReply* respuesta = red.get(pedido);
    QEventLoop espera;
    QTimer reloj;
    reloj.setSingleShot(true);
    bool agotado = false, excedido = false;
    // The time-out only aborts the reply; the finished signal that abort brings is what ends the
    // loop.
    QObject::connect(&reloj, &QTimer::timeout, &espera, [&] {
        agotado = true;
        respuesta->abort();
    });
    // The announced total is checked too, so an answer that declares more than maximo is dropped
    // before its body comes. With maximo 1000 and a total of 5000, the first progress report
    // aborts it. excedido keeps the abort from being repeated.
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, &espera, [&](qint64 recibidos, qint64 total) {
        if ((recibidos > p.maximo || total > p.maximo) && !excedido) {
            excedido = true;
            respuesta->abort();
        }
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    auto pedida = [&p] { return p.pedida && p.pedida(); };
    if (p.cancelacion) {
        // String-based connections, because cancelacion is a plain QObject whose signal is only
        // known by name.
        QObject::connect(p.cancelacion, SIGNAL(cancelada()), respuesta, SLOT(abort()));
        QObject::connect(p.cancelacion, SIGNAL(cancelada()), &espera, SLOT(quit()));
    }
    reloj.start(p.esperaMs);
    // A cancellation asked for before the wait aborts without waiting. The isFinished check keeps
    // the loop from starting after finished has already come, since nothing would then quit it.
    if (pedida())
        respuesta->abort();
    else if (!respuesta->isFinished())
        espera.exec(p.cancelacion ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    reloj.stop();

    r.estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Cancellation, time-out and size limit are checked before the error, so an abort the code
    // made is never reported as Fallida.
    if (pedida()) {
        r.fin = RespuestaHttp::Fin::Cancelada;
    } else if (agotado) {
        r.fin = RespuestaHttp::Fin::Agotada;
    } else if (excedido) {
        r.fin = RespuestaHttp::Fin::Excedida;
    } else if (respuesta->error() != QNetworkReply::NoError || r.estado == 0 || r.estado != 200) {
        r.fin = RespuestaHttp::Fin::Fallida;
        r.motivo = motivo(*respuesta);
    } else {
        r.fin = RespuestaHttp::Fin::Completa;
        r.cuerpo = respuesta->readAll();
        r.tipoContenido = respuesta->header(QNetworkRequest::ContentTypeHeader).toString();
    }
    delete respuesta;
}
