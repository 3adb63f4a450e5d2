// Guarded steps: the suite's failure rule for a routine made of steps.
// On a failure in a step the handler is asked (with the failure): 4 repeats the step,
// 5 goes on with the next step, anything else leaves the routine.
#pragma once
#include <functional>
#include <optional>
#include <vector>
#include "base/error.h"
#include "base/resultado.h"

namespace base {

constexpr int Reintentar = 4;
constexpr int Continuar = 5;

using Paso = std::function<void()>;
using Manejador = std::function<int(const Error&)>;

// Runs the steps in order; returns true when the last step was reached and ended
// (by finishing or by answer 5), false when the routine was left.
bool EjecutarPasos(const std::vector<Paso>& pasos, const Manejador& manejador);

// A single guarded step: the same rule for one step (4 repeats it; 5 or success
// returns true; anything else returns false).
bool PasoGuardado(const Paso& paso, const Manejador& manejador);

// The handler for routines that ignore every failure and go on.
int IgnorarFalla(const Error&);

// A routine that says how it stops. Its steps run under the same rule as EjecutarPasos;
// besides, a step can end the routine (Terminar: no later step runs, the outcome is
// kept), pass over the rest of the current item (Saltar) and register clean-ups that
// run whatever the ending: an outcome, the operator leaving at the error report, or an
// exception going out of the routine.
//
//     base::Rutina r(manejador);
//     r.AlSalir([&] { rs.Close(); });
//     r.Pasos({[&] { abrir(rs); },
//              [&] { if (rs.EOF_()) r.Terminar(Resultado::Rechazado); },
//              [&] { r.PorCadaUno([&] { return !rs.EOF_(); },
//                                 [&] { r.Pasos({...}); },    // Saltar() passes over the rest
//                                 [&] { rs.MoveNext(); }); }});
//     return r.Desenlace().value_or(Resultado::Cancelado);
class Rutina {
  public:
    explicit Rutina(Manejador manejador);
    // Runs the clean-ups not run yet (an exception leaving the routine, or a plain end).
    ~Rutina();
    Rutina(const Rutina&) = delete;
    Rutina& operator=(const Rutina&) = delete;

    // Runs a group of steps in order. Once the routine has ended (Terminar, or left at
    // the handler) nothing more runs; Saltar passes over the group's remaining steps and
    // the routine goes on after the group. True when the routine goes on.
    bool Pasos(const std::vector<Paso>& pasos);

    // A loop over items: while `quedan()`, runs `item` (which runs its steps through
    // Pasos, so Saltar goes on with the next item), then `siguiente` as a guarded step.
    // A `siguiente` that failed and was passed over ends the loop, since the same item
    // would come again. True when the items ran out; false when the loop ended by a
    // passed-over `siguiente` or the routine ended.
    bool PorCadaUno(const std::function<bool()>& quedan, const Paso& item, const Paso& siguiente);

    // Ends the routine, with or without an outcome; the step that calls it finishes, no
    // other step runs. The first ending stands: a later Terminar changes nothing.
    void Terminar();
    void Terminar(Resultado resultado);
    // Passes over the remaining steps of the current group (the current item).
    void Saltar();
    // A clean-up for every ending; clean-ups run once, the last registered first, and
    // one that fails does not keep the others from running.
    void AlSalir(std::function<void()> limpieza);
    // Runs the clean-ups now (the destructor will not run them again).
    void Cerrar();

    bool Sigue() const { return !terminada_; }
    // Left at the error report (not by Terminar).
    bool Abandonada() const { return abandonada_; }
    // The outcome given to Terminar, if any.
    std::optional<Resultado> Desenlace() const { return desenlace_; }

  private:
    Manejador manejador_;
    std::vector<std::function<void()>> limpiezas_;
    std::optional<Resultado> desenlace_;
    bool terminada_ = false;
    bool abandonada_ = false;
    bool saltar_ = false;
};

}  // namespace base
