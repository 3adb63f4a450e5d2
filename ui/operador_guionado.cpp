// Scripted operator: queued answers, every call recorded.
#include "ui/operador_guionado.h"

namespace ui {

// When the queue is empty, the default answer is given. The style and the answer given are
// recorded with the call.
int OperadorGuionado::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    const int r = respuestas.isEmpty() ? respuestaPorDefecto : respuestas.dequeue();
    llamadas.append({QStringLiteral("MsgBox"), texto, titulo, estilo, r});
    return r;
}

// porDefecto is never used, and an empty queue gives empty text, which callers read as cancelled.
QString OperadorGuionado::InputBox(const QString& texto, const QString& titulo, const QString& porDefecto) {
    Q_UNUSED(porDefecto);
    const QString r = textos.isEmpty() ? QString() : textos.dequeue();
    llamadas.append({QStringLiteral("InputBox"), texto, titulo, 0, 0});
    return r;
}

// InputBox, ElegirCarpeta and ElegirArchivo all take from the one textos queue, so a test must
// queue their answers in call order.
QString OperadorGuionado::ElegirCarpeta(const QString& titulo, QWidget*, const QString& inicial) {
    const QString r = textos.isEmpty() ? QString() : textos.dequeue();
    llamadas.append({QStringLiteral("ElegirCarpeta"), inicial, titulo, 0, 0});
    return r;
}

QString OperadorGuionado::ElegirArchivo(const QString& titulo, const QString& filtro) {
    const QString r = textos.isEmpty() ? QString() : textos.dequeue();
    llamadas.append({QStringLiteral("ElegirArchivo"), filtro, titulo, 0, 0});
    return r;
}

QDate OperadorGuionado::ElegirFecha(const QDate& inicial) {
    const QDate r = fechas.isEmpty() ? QDate() : fechas.dequeue();
    // The starting date is recorded as dd/MM/yyyy. An invalid starting date is recorded as empty
    // text.
    llamadas.append({QStringLiteral("ElegirFecha"), inicial.toString(QStringLiteral("dd/MM/yyyy")), QString(), 0, 0});
    return r;
}

bool OperadorGuionado::PedirAcceso(DatosAcceso& datos) {
    // The data is recorded before an accepted answer overwrites it, so the test sees what the
    // dialog was filled with.
    accesosMostrados.append(datos);
    bool aceptar = false;
    if (!accesos.isEmpty()) {
        const RespuestaAcceso r = accesos.dequeue();
        aceptar = r.aceptar;
        if (aceptar) datos = r.datos;
    }
    // The answer is recorded as 1 for accepted and 0 for cancelled or unanswered.
    llamadas.append({QStringLiteral("PedirAcceso"), QString(), QString(), 0, aceptar ? 1 : 0});
    return aceptar;
}

QList<Llamada> OperadorGuionado::mensajes() const {
    QList<Llamada> r;
    for (const Llamada& l : llamadas)
        if (l.tipo == QLatin1String("MsgBox")) r.append(l);
    return r;
}

OperadorGuionado& instalarOperadorGuionado() {
    auto op = std::make_unique<OperadorGuionado>();
    // The reference is taken before ownership moves to the slot, so the test can keep queuing
    // answers on the installed object.
    OperadorGuionado& ref = *op;
    instalarOperador(std::move(op));
    return ref;
}

}  // namespace ui
