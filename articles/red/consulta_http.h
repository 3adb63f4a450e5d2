// One GET over the network, in a module of its own (rmautoimpr_red) that the program
// loads the first time it asks the network for something: Qt Network and what it brings
// (proxy and Kerberos support) are then not loaded, nor relocated, by a run that never
// goes to the network, which is nearly every run. The module exports one function,
// kFuncionConsultaHttp, of type ConsultaHttp; the program and the module are built
// together from these declarations.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

struct PedidoHttp {
    QUrl url;
    QByteArray aceptar;  // the Accept header
    int esperaMs = 0;    // the whole request's time-out
    qint64 maximo = 0;   // bytes of an answer, at most
    // Abandoning the wait: `cancelacion` emits cancelada() (the wait then takes the user's
    // input, without one it takes none), `pedida` says whether it was asked for.
    QObject* cancelacion = nullptr;
    std::function<bool()> pedida;
};

struct RespuestaHttp {
    enum class Fin { Completa, Cancelada, Agotada, Excedida, Fallida };
    Fin fin = Fin::Fallida;
    int estado = 0;         // the HTTP status, 0 when none came
    QString motivo;         // Fallida: the network's failure in the operator's words
    QByteArray cuerpo;      // Completa
    QString tipoContenido;  // Completa: the Content-Type header
};

using ConsultaHttp = void (*)(const PedidoHttp&, RespuestaHttp&);
inline constexpr char kFuncionConsultaHttp[] = "rm_consulta_http";
inline constexpr char kModuloRed[] = "rmautoimpr_red.so";
