// The guarded-step rule: 4 repeats the failing step, 5 goes on, anything else leaves;
// every kind of exception reaches the handler as the suite's error object.
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include "base/pasos.h"
#include "tests/common/nombre_de_caso.h"

namespace {

// Three steps; the second fails the first `fallas` times it runs.
struct Rutina {
    // Decremented on every run of step 2, whether it throws or not. The step throws while the
    // value before the decrement is positive, so 1 means it fails only on its first run.
    int fallas = 1;
    // Step numbers in the order they ran, including repeats.
    std::vector<int> corridos;
    // The steps capture this, so the Rutina must outlive any use of the returned steps.
    std::vector<base::Paso> pasos() {
        return {[this] { corridos.push_back(1); },
                [this] {
                    corridos.push_back(2);
                    if (fallas-- > 0) throw base::Error(3021, QStringLiteral("Sin registro actual"));
                },
                [this] { corridos.push_back(3); }};
    }
};

// Reintentar runs step 2 again, and it passes the second time. Continuar skips to step 3. Any
// other answer, here 1 or 0, stops after step 2 and makes EjecutarPasos return false. The handler
// sees error 3021 once in every case.
TEST(Pasos, cuatro_repite_cinco_sigue_otra_respuesta_abandona) {
    const struct {
        int respuesta;
        bool terminada;
        std::vector<int> corridos;
    } casos[] = {
        {base::Reintentar, true, {1, 2, 2, 3}},
        {base::Continuar, true, {1, 2, 3}},
        {1, false, {1, 2}},
        {0, false, {1, 2}},
    };
    // A fresh Rutina per case, so fallas and corridos start over.
    for (const auto& c : casos) {
        Rutina r;
        std::vector<long> vistos;
        bool fin = base::EjecutarPasos(r.pasos(), [&](const base::Error& e) {
            vistos.push_back(e.Number);
            return c.respuesta;
        });
        EXPECT_EQ(fin, c.terminada) << c.respuesta;
        EXPECT_EQ(r.corridos, c.corridos) << c.respuesta;
        EXPECT_EQ(vistos, std::vector<long>{3021}) << c.respuesta;
    }
}

TEST(Pasos, reintenta_mientras_la_respuesta_sea_cuatro) {
    Rutina r;
    r.fallas = 3;
    int preguntas = 0;
    // Step 2 fails all three times. The answers are 4, 4 and then 5: two retries, then step 3 runs
    // past the third failure.
    EXPECT_TRUE(base::EjecutarPasos(r.pasos(), [&](const base::Error&) { return ++preguntas < 3 ? 4 : 5; }));
    EXPECT_EQ(r.corridos, (std::vector<int>{1, 2, 2, 2, 3}));
}

// Continuar lets every step run, so each failure reaches anotar. A base::Error keeps its number
// and text. A std exception becomes 51 with its what() text. Anything else becomes 51 with a fixed
// text.
TEST(Pasos, cualquier_excepcion_llega_como_error) {
    std::vector<std::pair<long, QString>> vistos;
    auto anotar = [&](const base::Error& e) {
        vistos.emplace_back(e.Number, e.Description);
        return base::Continuar;
    };
    EXPECT_TRUE(base::EjecutarPasos({[] { throw base::Error(76, QStringLiteral("Path not found")); },
                                     [] { throw std::runtime_error("disco lleno"); }, [] { throw 7; }},
                                    anotar));
    const std::vector<std::pair<long, QString>> esperado = {
        {76, QStringLiteral("Path not found")},
        {51, QStringLiteral("disco lleno")},
        {51, QStringLiteral("Error desconocido")},
    };
    EXPECT_EQ(vistos, esperado);
}

// An exception thrown by the handler is not caught again and leaves EjecutarPasos as it is.
TEST(Pasos, lo_que_lanza_el_manejador_sigue_hacia_afuera) {
    auto pasos = std::vector<base::Paso>{[] { throw base::Error(5, QStringLiteral("x")); }};
    EXPECT_THROW(base::EjecutarPasos(pasos, [](const base::Error&) -> int { throw std::logic_error("dialogo"); }),
                 std::logic_error);
}

// PasoGuardado returns true when the step finishes or when the handler, here IgnorarFalla, lets
// the failure pass. Answer 3 gives false. A step that does not fail returns true without calling
// the handler. veces is 2 because only the first two calls run falla.
TEST(Pasos, paso_guardado_e_ignorar_fallas) {
    int veces = 0;
    auto falla = [&] {
        ++veces;
        throw base::Error(13, QStringLiteral("Type mismatch"));
    };
    EXPECT_TRUE(base::PasoGuardado(falla, base::IgnorarFalla));
    EXPECT_FALSE(base::PasoGuardado(falla, [](const base::Error&) { return 3; }));
    EXPECT_TRUE(base::PasoGuardado([] {}, [](const base::Error&) { return 3; }));
    EXPECT_EQ(veces, 2);
}

}  // namespace

// ---- The routine object ----------------------------------------------------------

namespace {

using base::Resultado;

// What step 2, or the first step of item b, does: nothing, throw once, end the routine, skip the
// rest of its group, or end and then throw.
enum class Accion { Nada, Falla, Termina, Salta, TerminaYFalla };

// Two groups, {1, 2, 3} then {4}; step 2 does what the case says. The clean-up notes
// that it ran.
struct CasoRutina {
    const char* nombre;
    Accion enDos;
    int respuesta;  // the handler's answer to a failure of step 2
    std::vector<int> corridos;
    // The next three fields are what Sigue, Abandonada and Desenlace report after both groups. An
    // empty desenlace means no outcome was set.
    bool sigue;
    bool abandonada;
    std::optional<Resultado> desenlace;
};
void PrintTo(const CasoRutina& c, std::ostream* os) { *os << c.nombre; }

class RutinaCaso : public ::testing::TestWithParam<CasoRutina> {};

// Runs two groups of steps through one Rutina. It checks which steps ran, the routine's state, the
// outcome, and that the clean-up ran only when the object was destroyed.
TEST_P(RutinaCaso, pasos_que_corren_desenlace_y_limpieza) {
    const CasoRutina& c = GetParam();
    std::vector<int> corridos;
    int preguntas = 0;
    bool limpio = false;
    bool sigue = false;
    bool abandonada = false;
    std::optional<Resultado> desenlace;
    {
        // Counts how often the handler is asked. Only failures reach it, never Terminar or Saltar.
        base::Rutina r([&](const base::Error&) {
            ++preguntas;
            return c.respuesta;
        });
        r.AlSalir([&] { limpio = true; });
        // Counts runs of step 2, so Falla throws only the first time and a retry passes.
        int veces = 0;
        r.Pasos({[&] { corridos.push_back(1); },
                 [&] {
                     corridos.push_back(2);
                     const bool primera = veces++ == 0;
                     switch (c.enDos) {
                     case Accion::Nada:
                         break;
                     case Accion::Falla:
                         if (primera) throw base::Error(3021, QStringLiteral("Sin registro actual"));
                         break;
                     case Accion::Termina:
                         // Ending the routine inside a step stops step 3 and the whole second
                         // group.
                         r.Terminar(Resultado::Rechazado);
                         break;
                     case Accion::Salta:
                         // Skipping stops only the rest of this group; the second group still
                         // runs.
                         r.Saltar();
                         break;
                     case Accion::TerminaYFalla:
                         r.Terminar(Resultado::Fallido);
                         throw base::Error(75, QStringLiteral("Path/File access error"));
                     }
                 },
                 [&] { corridos.push_back(3); }});
        // The second group runs only if the routine still goes on after the first.
        r.Pasos({[&] { corridos.push_back(4); }});
        // These are read inside the block because r is destroyed at its end.
        sigue = r.Sigue();
        abandonada = r.Abandonada();
        desenlace = r.Desenlace();
        EXPECT_FALSE(limpio) << "clean-ups run when the routine object goes";
    }
    EXPECT_EQ(corridos, c.corridos);
    EXPECT_EQ(sigue, c.sigue);
    EXPECT_EQ(abandonada, c.abandonada);
    EXPECT_EQ(desenlace, c.desenlace);
    EXPECT_TRUE(limpio);
    // Terminar and Saltar are not failures, so the handler is asked only in the two throwing
    // cases.
    const bool falla = c.enDos == Accion::Falla || c.enDos == Accion::TerminaYFalla;
    EXPECT_EQ(preguntas, falla ? 1 : 0);
}

// Abandoning after a failure makes Sigue false and Abandonada true with no outcome. Ending with
// Terminar also makes Sigue false, but does not count as abandoned.
INSTANTIATE_TEST_SUITE_P(
    Rutina, RutinaCaso,
    ::testing::Values(
        CasoRutina{"sin_fallas", Accion::Nada, 0, {1, 2, 3, 4}, true, false, std::nullopt},
        CasoRutina{"falla_y_reintenta", Accion::Falla, base::Reintentar, {1, 2, 2, 3, 4}, true, false, std::nullopt},
        CasoRutina{"falla_y_sigue", Accion::Falla, base::Continuar, {1, 2, 3, 4}, true, false, std::nullopt},
        CasoRutina{"falla_y_abandona", Accion::Falla, 3, {1, 2}, false, true, std::nullopt},
        CasoRutina{"termina_con_desenlace", Accion::Termina, 0, {1, 2}, false, false, Resultado::Rechazado},
        CasoRutina{"salta_el_resto_del_grupo", Accion::Salta, 0, {1, 2, 4}, true, false, std::nullopt},
        // Ended in the step that then failed: the failure is reported, the
        // step does not run again, and the outcome stands.
        CasoRutina{"termina_falla_y_reintenta",
                   Accion::TerminaYFalla,
                   base::Reintentar,
                   {1, 2},
                   false,
                   false,
                   Resultado::Fallido},
        CasoRutina{"termina_falla_y_abandona", Accion::TerminaYFalla, 3, {1, 2}, false, false, Resultado::Fallido}),
    prueba::PorNombre());

// The first Terminar fixes the outcome. Terminar() with no outcome still ends the routine, and a
// later outcome is ignored. After the end, Pasos runs nothing and returns false.
TEST(Rutina, el_primer_final_queda) {
    base::Rutina r(base::IgnorarFalla);
    r.Terminar(Resultado::Rechazado);
    r.Terminar(Resultado::Escrito);
    EXPECT_EQ(r.Desenlace(), Resultado::Rechazado);

    base::Rutina sinDesenlace(base::IgnorarFalla);
    sinDesenlace.Terminar();
    sinDesenlace.Terminar(Resultado::Escrito);
    EXPECT_EQ(sinDesenlace.Desenlace(), std::nullopt);
    EXPECT_FALSE(sinDesenlace.Pasos({[] { ADD_FAILURE() << "a step ran after the end"; }}));
}

// A loop over items "a", "b", "c": each item has two steps, then the move to the next.
struct CasoBucle {
    const char* nombre;
    // The move step is the third callable given to PorCadaUno and runs after each item's steps.
    Accion enB;         // what the first step of item b does
    Accion alMoverDeB;  // Falla: the move from b fails once
    int respuesta;
    std::vector<std::string> corridos;
    // The value PorCadaUno returns: true when the condition ran out, false when the loop was left
    // early.
    bool seAcabaron;  // PorCadaUno's answer
    bool sigue;
    std::optional<Resultado> desenlace;
};
void PrintTo(const CasoBucle& c, std::ostream* os) { *os << c.nombre; }

class BucleCaso : public ::testing::TestWithParam<CasoBucle> {};

// PorCadaUno checks the condition, runs the body (here one group of two steps for the current
// item), then runs the move. It repeats until the condition fails or the routine stops. The ">"
// entries mark the moves.
TEST_P(BucleCaso, cada_item_y_el_paso_al_siguiente) {
    const CasoBucle& c = GetParam();
    const std::vector<std::string> items = {"a", "b", "c"};
    std::vector<std::string> corridos;
    // Index shared by the condition, the body and the move. Only a successful move advances it.
    size_t actual = 0;
    // Cleared on the first throw, so a retried move succeeds.
    bool fallaAlMover = c.alMoverDeB == Accion::Falla;
    base::Rutina r([&](const base::Error&) { return c.respuesta; });
    const bool seAcabaron = r.PorCadaUno([&] { return actual < items.size(); },
                                         [&] {
                                             // The inner steps capture item by reference. It lives
                                             // until r.Pasos returns, which is before the body
                                             // ends.
                                             const std::string item = items[actual];
                                             r.Pasos({[&] {
                                                          corridos.push_back(item + "1");
                                                          if (item != "b") return;
                                                          // Skipping ends only this item's steps; the move
                                                          // still runs, so ">" follows "b1".
                                                          if (c.enB == Accion::Salta) r.Saltar();
                                                          // Ending the routine stops the loop before the move,
                                                          // so nothing follows "b1" and PorCadaUno returns
                                                          // false.
                                                          if (c.enB == Accion::Termina)
                                                              r.Terminar(Resultado::Rechazado);
                                                      },
                                                      [&] { corridos.push_back(item + "2"); }});
                                         },
                                         [&] {
                                             corridos.push_back(">");
                                             // Throws before ++actual, so the item is still b. A
                                             // retry runs only the move again (">", ">"), not b's
                                             // steps.
                                             if (items[actual] == "b" && fallaAlMover) {
                                                 fallaAlMover = false;
                                                 throw base::Error(3021, QStringLiteral("Sin registro actual"));
                                             }
                                             ++actual;
                                         });
    EXPECT_EQ(corridos, c.corridos);
    EXPECT_EQ(seAcabaron, c.seAcabaron);
    EXPECT_EQ(r.Sigue(), c.sigue);
    EXPECT_EQ(r.Desenlace(), c.desenlace);
}

INSTANTIATE_TEST_SUITE_P(Rutina, BucleCaso,
                         ::testing::Values(CasoBucle{"todos",
                                                     Accion::Nada,
                                                     Accion::Nada,
                                                     0,
                                                     {"a1", "a2", ">", "b1", "b2", ">", "c1", "c2", ">"},
                                                     true,
                                                     true,
                                                     std::nullopt},
                                           CasoBucle{"salta_un_item",
                                                     Accion::Salta,
                                                     Accion::Nada,
                                                     0,
                                                     {"a1", "a2", ">", "b1", ">", "c1", "c2", ">"},
                                                     true,
                                                     true,
                                                     std::nullopt},
                                           CasoBucle{"termina_en_un_item",
                                                     Accion::Termina,
                                                     Accion::Nada,
                                                     0,
                                                     {"a1", "a2", ">", "b1"},
                                                     false,
                                                     false,
                                                     Resultado::Rechazado},
                                           CasoBucle{"mover_falla_y_reintenta",
                                                     Accion::Nada,
                                                     Accion::Falla,
                                                     base::Reintentar,
                                                     {"a1", "a2", ">", "b1", "b2", ">", ">", "c1", "c2", ">"},
                                                     true,
                                                     true,
                                                     std::nullopt},
                                           // Going on past a failed move would read the same item again: the loop ends,
                                           // the routine goes on after it.
                                           CasoBucle{"mover_falla_y_sigue",
                                                     Accion::Nada,
                                                     Accion::Falla,
                                                     base::Continuar,
                                                     {"a1", "a2", ">", "b1", "b2", ">"},
                                                     false,
                                                     true,
                                                     std::nullopt},
                                           CasoBucle{"mover_falla_y_abandona",
                                                     Accion::Nada,
                                                     Accion::Falla,
                                                     3,
                                                     {"a1", "a2", ">", "b1", "b2", ">"},
                                                     false,
                                                     false,
                                                     std::nullopt}),
                         prueba::PorNombre());

// Clean-ups run last-registered first. One that throws does not stop the others. Cerrar runs them
// once, and the destructor does not run them a second time.
TEST(Rutina, limpiezas_una_vez_la_ultima_primero_aunque_una_falle) {
    std::vector<int> orden;
    {
        base::Rutina r(base::IgnorarFalla);
        r.AlSalir([&] { orden.push_back(1); });
        r.AlSalir([&] {
            orden.push_back(2);
            throw base::Error(91, QStringLiteral("Object variable not set"));
        });
        r.AlSalir([&] { orden.push_back(3); });
        r.Cerrar();
        EXPECT_EQ(orden, (std::vector<int>{3, 2, 1}));
    }
    EXPECT_EQ(orden, (std::vector<int>{3, 2, 1})) << "the destructor ran them again";
}

// A handler that throws (a dialog that failed) takes the exception out of the routine;
// the clean-ups still run.
TEST(Rutina, limpieza_cuando_una_excepcion_sale_de_la_rutina) {
    bool limpio = false;
    bool despues = false;
    // The handler's logic_error leaves the block, and r's destructor still runs the clean-up. The
    // second step never runs.
    EXPECT_THROW(
        {
            base::Rutina r([](const base::Error&) -> int { throw std::logic_error("dialogo"); });
            r.AlSalir([&] { limpio = true; });
            r.Pasos({[] { throw base::Error(5, QStringLiteral("x")); }, [&] { despues = true; }});
        },
        std::logic_error);
    EXPECT_TRUE(limpio);
    EXPECT_FALSE(despues);
}

}  // namespace
