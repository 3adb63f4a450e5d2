// The maker's master barcode catalogue: one GET on "<URLBaseMaestra>/ws/inicio.php"
// with the query "opcion=GetCodigo&codigo=<barcode>", waiting in a local event loop
// with a total time-out. The address (scheme, host, port and an optional path prefix,
// e.g. "http://127.0.0.1:8080") is the setting URLBaseMaestra.
#pragma once
#include <QObject>
#include <QString>
#include <QUrl>

struct RespuestaBaseMaestra {
    bool correcta = false;   // status 200 received in full
    bool cancelada = false;  // abandoned through CancelacionBaseMaestra::Cancelar
    QString texto;           // the body, decoded by the charset it names (UTF-8 otherwise)
    QString falla;           // when not correcta: what went wrong, in the operator's words
};

// The way to abandon a request while it waits: Cancelar ends the wait at once and the
// request comes back cancelada. A request that is given one keeps taking the user's
// input while it waits (the caller decides which commands stay usable); without one
// the wait takes no user input at all.
class CancelacionBaseMaestra : public QObject {
    Q_OBJECT
  public:
    void Cancelar() {
        pedida_ = true;
        emit cancelada();
    }
    bool Pedida() const { return pedida_; }
  signals:
    void cancelada();

  private:
    bool pedida_ = false;
};

constexpr int kEsperaBaseMaestraMs = 10000;
constexpr qint64 kTamanioMaximoBaseMaestra = qint64{2} * 1024 * 1024;  // bytes of an answer

// The request address; the barcode is percent-encoded, so "&", blanks or non-ASCII
// characters stay inside the value. An invalid QUrl when the base is not an http or
// https address with a host.
QUrl DireccionConsultaCodigo(const QString& urlBase, const QString& codigo);

// Never raises. Failures (address missing or invalid, no connection, time-out, a status
// other than 200, an answer over kTamanioMaximoBaseMaestra bytes) come back in `falla`.
RespuestaBaseMaestra ConsultarBaseMaestra(const QString& urlBase, const QString& codigo,
                                          int esperaMs = kEsperaBaseMaestraMs,
                                          CancelacionBaseMaestra* cancelacion = nullptr);
