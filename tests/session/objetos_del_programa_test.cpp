// The program-wide objects: one reset each, and a fresh object after a reset.
#include <gtest/gtest.h>
#include "base/globales.h"
#include "companion/zorvkit.h"
#include "data/ajustes.h"
#include "data/global.h"
#include "session/lib_clscons3.h"
#include "session/sesion.h"
#include "ui/operador.h"

namespace {

// Every program-wide object registers its reset once: dropping and re-creating them, as
// each test does, leaves the reset list as it was.
TEST(ObjetosDelPrograma, recrearlos_no_agrega_reinicios) {
    const auto usarTodos = [] {
        gSesion();
        ClsCons3();
        gAjustes();
        DBMain();
        DBEstadisticas();
        DBAlternativa();
        gCamposValores();
        ZkGeneral();
        ui::operador();
        InstalarFinDelPrograma([](int) {});
    };
    usarTodos();
    const std::size_t registrados = base::CantidadDeGlobales();
    for (int i = 0; i < 3; ++i) {
        base::ReiniciarGlobales();
        usarTodos();
    }
    EXPECT_EQ(base::CantidadDeGlobales(), registrados);
}

// A reset drops the values of the previous use: the next use sees a fresh object.
TEST(ObjetosDelPrograma, el_reinicio_da_objetos_nuevos) {
    gSesion().gCaja = QStringLiteral("7");
    DBMain().gUsuario = QStringLiteral("ana");
    gCamposValores().push_back(CampoValor{QStringLiteral("a"), QStringLiteral("1")});
    base::ReiniciarGlobales();
    EXPECT_EQ(gSesion().gCaja, QStringLiteral("1"));
    EXPECT_TRUE(DBMain().gUsuario.isEmpty());
    EXPECT_EQ(gCamposValores().size(), 1u);
}

}  // namespace
