// The maker's master barcode catalogue: one GET on "<URLBaseMaestra>/ws/inicio.php"
// with the query "opcion=GetCodigo&codigo=<barcode>", waiting in a local event loop
// that takes no user input, with a total time-out. The address (scheme, host, port and
// an optional path prefix, e.g. "http://127.0.0.1:8080") is the setting URLBaseMaestra.
#pragma once
#include <QString>
#include <QUrl>

struct RespuestaBaseMaestra {
    bool correcta = false;   // status 200 received in full
    QString texto;           // the body, decoded by the charset it names (UTF-8 otherwise)
    QString falla;           // when not correcta: what went wrong, in the operator's words
};

constexpr int kEsperaBaseMaestraMs = 10000;
constexpr qint64 kTamanioMaximoBaseMaestra = 2 * 1024 * 1024;   // bytes of an answer

// The request address; the barcode is percent-encoded, so "&", blanks or non-ASCII
// characters stay inside the value. An invalid QUrl when the base is not an http or
// https address with a host.
QUrl DireccionConsultaCodigo(const QString& urlBase, const QString& codigo);

// Never raises. Failures (address missing or invalid, no connection, time-out, a status
// other than 200, an answer over kTamanioMaximoBaseMaestra bytes) come back in `falla`.
RespuestaBaseMaestra ConsultarBaseMaestra(const QString& urlBase, const QString& codigo,
                                          int esperaMs = kEsperaBaseMaestraMs);
