// The sign-in dialog: who "Aceptar" lets through (never an empty user; on the embedded
// database only a listed one), driven by clicks and by real key events; its icon and a
// layout where nothing overlaps and every text fits.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "session/frm_acceso.h"
#include "tests/common/base_prueba.h"
#include "tests/common/geometria_ventana.h"
#include "ui/operador_guionado.h"

namespace {

ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

QStringList textosDeMensajes() {
    QStringList r;
    for (const auto& m : guion().mensajes()) r << m.texto;
    return r;
}

enum class Base { ConUsuarios, SinUsuarios, Inexistente };

struct CasoAcceso {
    const char* nombre;
    const char* usuario;
    const char* servidor;
    Base base;
    bool acepta;
    const char* mensaje;   // "" none; "<base>" stands for the database named in the dialog
};

class Acceso : public ::testing::TestWithParam<CasoAcceso> {
protected:
    prueba::BaseDePrueba conUsuarios{{}, true};   // the demo company: users ana and pepe
    prueba::BaseDePrueba sinUsuarios;
};

TEST_P(Acceso, aceptar_deja_pasar_solo_a_un_usuario_que_puede_entrar) {
    const CasoAcceso& c = GetParam();
    const QString base = c.base == Base::ConUsuarios   ? conUsuarios.ruta()
                         : c.base == Base::SinUsuarios ? sinUsuarios.ruta()
                                                       : sinUsuarios.carpeta() + QStringLiteral("/no_existe.sqlite");
    frmAcceso d;
    d.TxtUserId->setText(QString::fromUtf8(c.usuario));
    d.TxtServidor->setText(QString::fromUtf8(c.servidor));
    d.TxtDbName->setText(base);
    d.show();
    d.bcAceptar->click();
    EXPECT_EQ(d.Aceptar, c.acepta);
    EXPECT_EQ(d.isVisible(), !c.acepta);
    const QString mensaje = QString::fromUtf8(c.mensaje).replace(QStringLiteral("<base>"), base);
    EXPECT_EQ(textosDeMensajes(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    if (!c.acepta) {
        EXPECT_EQ(guion().mensajes()[0].titulo, QStringLiteral("Control de Acceso"));
        EXPECT_EQ(d.focusWidget(), d.TxtUserId);
    }
}

const char* kSinUsuario = "Debe ingresar el usuario.";

INSTANTIATE_TEST_SUITE_P(
    FrmAcceso, Acceso,
    ::testing::Values(
        CasoAcceso{"usuario_vacio", "", "sqlite", Base::ConUsuarios, false, kSinUsuario},
        CasoAcceso{"usuario_en_blanco", "   ", "SRV01", Base::ConUsuarios, false, kSinUsuario},
        CasoAcceso{"usuario_no_listado_en_la_base_local", "juan", "sqlite", Base::ConUsuarios, false,
                   "El usuario juan no está habilitado en la base de datos <base> (tabla de usuarios ta_usuarios)."},
        CasoAcceso{"usuario_listado_sin_mayusculas_ni_blancos", " ANA ", "SQLite", Base::ConUsuarios, true, ""},
        CasoAcceso{"base_local_sin_usuarios_listados", "juan", "sqlite", Base::SinUsuarios, true, ""},
        CasoAcceso{"base_local_inexistente_la_informa_la_conexion", "juan", "sqlite", Base::Inexistente, true, ""},
        CasoAcceso{"otro_servidor_decide_por_si_mismo", "juan", "SRV01", Base::ConUsuarios, true, ""}),
    [](const ::testing::TestParamInfo<CasoAcceso>& i) { return std::string(i.param.nombre); });

TEST(FrmAcceso, enter_sin_usuario_avisa_y_sigue_abierto_con_usuario_entra) {
    frmAcceso d;
    d.TxtServidor->setText(QStringLiteral("SRV01"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.TxtUserId->setFocus();
    QTest::keyClick(d.TxtUserId, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Aceptar);
    EXPECT_EQ(textosDeMensajes(), QStringList{QString::fromUtf8(kSinUsuario)});
    QTest::keyClicks(d.TxtUserId, QStringLiteral("ana"));
    QTest::keyClick(d.TxtUserId, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Aceptar);
    EXPECT_EQ(guion().mensajes().size(), 1);
}

TEST(FrmAcceso, lleva_el_icono_del_programa_y_cada_texto_cabe_sin_superponerse) {
    frmAcceso d;
    d.show();
    EXPECT_FALSE(d.windowIcon().isNull());
    EXPECT_EQ(prueba::Superposiciones(&d), "");
    EXPECT_EQ(prueba::TextosQueNoCaben(&d), "");
}

}  // namespace
