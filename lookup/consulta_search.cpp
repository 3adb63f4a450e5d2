// Lib_ClsCons3::ConsultaSearch: the query chosen (eleccion_consulta.cpp), the tree or
// the grid window set up in the engine's order and shown modally, the results taken
// back, and the clean-up that leaves the next search with fresh windows.
#include <memory>
#include "base/pasos.h"
#include "base/texto.h"
#include "lookup/eleccion_consulta.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lib_frm_cons3_tree.h"
#include "lookup/mostrar_modal.h"
#include "lookup/lib_clscons3.h"

using namespace base;

void Lib_ClsCons3::ConsultaSearch(const QString& SQL, Coleccion& CmpsDevueltosArg, const QString& Clave,
                                  QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional,
                                  bool TreeView) {
    lookup::ConsultaElegida consulta;
    PasoGuardado(
        [&] {
            consulta = lookup::ElegirConsulta(SQL, CampoBusqueda, Where, SentenciaOpcional, gUsarMascarasConsultas,
                                              gRutaMascaraConsultas);
        },
        IgnorarFalla);
    if (!consulta.mostrar) return;

    std::unique_ptr<Lib_FrmCons3> grilla;
    std::unique_ptr<Lib_FrmCons3Tree> arbol;
    if (TreeView) {
        arbol = std::make_unique<Lib_FrmCons3Tree>();
        const std::vector<Paso> pasos = {
            [&] { arbol->SQL = consulta.SQL; },
            [&] { arbol->CampoDevuelto = CampoDevuelto; },
            // Ticks in the tree too: the ticked nodes come back in Valores.
            [&] { arbol->CheckBoxes = Checks; },
            [&] { lookup::MostrarModal(*arbol); },
            [&] { ValorDevuelto = arbol->ValorDevuelto; },
            [&] {
                if (arbol->CheckBoxes) Valores = arbol->Valores;
            },
            [&] { Checks = false; },
        };
        EjecutarPasos(pasos, IgnorarFalla);
    } else {
        grilla = std::make_unique<Lib_FrmCons3>();
        Lib_FrmCons3& g = *grilla;
        const std::vector<Paso> pasos = {
            [&] { g.OrdenarPorLwv = !Contiene(consulta.SQL, QStringLiteral("ORDER BY")); },
            [&] { g.FiltroInicial = Clave; },
            [&] { g.CampoBusqueda = CampoBusqueda; },
            [&] { g.SQL = consulta.SQL; },
            [&] { g.gConnString = gConnString; },
            [&] { g.CampoDevuelto = CampoDevuelto; },
            [&] { g.CheckBoxes = Checks; },
            [&] { g.UsaCantidades = UsaCantidades; },
            // The window makes its own collections when it loads.
            [&] {
                Valores = nullptr;
                Cantidades = nullptr;
                g.CmpsDevueltos = nullptr;
                g.Valores = nullptr;
                g.Cantidades = nullptr;
                g.CmpsDevueltos = CmpsDevueltosArg;
                g.Valores = Valores;
                g.Cantidades = Cantidades;
            },
            [&] { lookup::MostrarModal(g); },
            [&] { Checks = false; },
            [&] { Valores = g.Valores; },
            [&] { Cantidades = g.Cantidades; },
            [&] { ValorDevuelto = g.ValorDevuelto; },
            [&] { g.CampoDevuelto.clear(); },
        };
        EjecutarPasos(pasos, IgnorarFalla);
    }

    // Clean-up after every search that reached a window.
    const std::vector<Paso> limpieza = {
        [&] { CampoDevuelto.clear(); },
        [&] {
            if (CmpsDevueltosArg) CmpsDevueltosArg->clear();
            CmpsDevueltosArg = nullptr;
        },
        [&] {
            if (!grilla) return;
            grilla->Valores = nullptr;
            grilla->Cantidades = nullptr;
            grilla->Form_Unload();
        },
        [&] {
            if (arbol) arbol->Form_Unload();
        },
        [&] {
            grilla.reset();
            arbol.reset();
        },
    };
    EjecutarPasos(limpieza, IgnorarFalla);
}
