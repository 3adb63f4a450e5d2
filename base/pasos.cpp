// The guarded-step rule: a failure in a step is turned into the suite's error object
// and handed to the routine's handler, whose answer retries (4), goes on (5) or
// leaves. The handler is called outside the catch block; what it throws propagates.
#include "base/pasos.h"

namespace base {

namespace {
// Runs one step until it ends or the handler stops retrying; returns the handler's
// final answer, or Continuar when the step finished. `otraVez` says whether a retry
// may still run the step (a routine that ended in the step does not run it again).
int correr(const Paso& paso, const Manejador& manejador, const std::function<bool()>& otraVez = {}) {
    for (;;) {
        std::optional<Error> fallo;
        try {
            paso();
            return Continuar;
        } catch (...) {
            fallo = ErrorActual();
        }
        int respuesta = manejador ? manejador(*fallo) : 0;
        if (respuesta != Reintentar) return respuesta;
        if (otraVez && !otraVez()) return Continuar;
    }
}
}  // namespace

bool EjecutarPasos(const std::vector<Paso>& pasos, const Manejador& manejador) {
    for (const Paso& paso : pasos)
        if (correr(paso, manejador) != Continuar) return false;
    return true;
}

bool PasoGuardado(const Paso& paso, const Manejador& manejador) { return correr(paso, manejador) == Continuar; }

int IgnorarFalla(const Error&) { return Continuar; }

Rutina::Rutina(Manejador manejador) : manejador_(std::move(manejador)) {}

Rutina::~Rutina() { Cerrar(); }

bool Rutina::Pasos(const std::vector<Paso>& pasos) {
    saltar_ = false;
    const auto otraVez = [this] { return Sigue(); };
    for (const Paso& paso : pasos) {
        if (!Sigue() || saltar_) break;
        if (correr(paso, manejador_, otraVez) != Continuar && Sigue()) {
            abandonada_ = true;
            terminada_ = true;
        }
    }
    saltar_ = false;
    return Sigue();
}

bool Rutina::PorCadaUno(const std::function<bool()>& quedan, const Paso& item, const Paso& siguiente) {
    while (Sigue() && quedan()) {
        item();
        if (!Sigue()) return false;
        bool movido = false;
        if (!Pasos({[&] {
                siguiente();
                movido = true;
            }}) ||
            !movido)
            return false;
    }
    return Sigue();
}

void Rutina::Terminar() { terminada_ = true; }

void Rutina::Terminar(Resultado resultado) {
    if (!Sigue()) return;
    desenlace_ = resultado;
    terminada_ = true;
}

void Rutina::Saltar() { saltar_ = true; }

void Rutina::AlSalir(std::function<void()> limpieza) { limpiezas_.push_back(std::move(limpieza)); }

void Rutina::Cerrar() {
    while (!limpiezas_.empty()) {
        const std::function<void()> limpieza = std::move(limpiezas_.back());
        limpiezas_.pop_back();
        try {
            limpieza();
        } catch (...) {
        }
    }
}

}  // namespace base
