// A master catalogue for the tests: a one-page HTTP server on 127.0.0.1 (a free port)
// running in the test's own event loop. It records every request target and answers
// with the status, body and content type the test sets, or never answers (callar).
#pragma once
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace prueba {

class ServidorHttp {
  public:
    ServidorHttp() {
        servidor_.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, &servidor_, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { leer(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(servidor_.serverPort()); }

    int estado = 200;
    QByteArray cuerpo;
    QByteArray tipo = "application/json; charset=utf-8";
    bool callar = false;
    QStringList pedidos;  // the target of each request ("/ws/inicio.php?...")

  private:
    void leer(QTcpSocket* s) {
        QByteArray& pendiente = pendientes_[s];
        pendiente += s->readAll();
        if (!pendiente.contains("\r\n\r\n")) return;
        const QList<QByteArray> linea = pendiente.left(pendiente.indexOf("\r\n")).split(' ');
        pedidos << QString::fromLatin1(linea.value(1));
        pendientes_.remove(s);
        if (callar) return;
        s->write("HTTP/1.1 " + QByteArray::number(estado) + " X\r\nContent-Type: " + tipo +
                 "\r\nContent-Length: " + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo);
        s->disconnectFromHost();
    }

    QTcpServer servidor_;
    QHash<QTcpSocket*, QByteArray> pendientes_;
};

}  // namespace prueba
