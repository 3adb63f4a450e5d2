// Starting a sibling program: a program that is there receives the suite's parameter
// string as its one argument; one that is not there is told once, in words, naming
// where it was looked for, and nothing is retried.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include "data/global.h"
#include "session/menu_exes.h"
#include "session/sesion.h"
#include "tests/common/carpeta_temporal.h"
#include "ui/operador_guionado.h"

namespace {

ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

class Hermano : public ::testing::Test {
  protected:
    Hermano() {
        gSesion().CarpetaAplicacion = carpeta.ruta() + QLatin1Char('/');
        gSesion().gUsuarioLogeado = QStringLiteral("ana");
        gSesion().gCaja = QStringLiteral("2");
        DB_Dll& db = DBMain();
        db.gServidor = QStringLiteral("sqlite");
        db.gDBName = QStringLiteral("empresa");
        db.gUsuario = QStringLiteral("ana");
        db.gUserPassWord = QStringLiteral("x");
        // Every dialog answer would be "retry": a retried start would show a second message.
        guion().respuestaPorDefecto = ui::vbRetry;
    }
    prueba::CarpetaTemporal carpeta;
};

struct CasoAusente {
    const char* nombre;
    const char* programa;      // "<carpeta>" stands for the application folder
    const char* carpetaDicha;  // the folder the message names; "<carpeta>" as above
};
void PrintTo(const CasoAusente& c, std::ostream* os) { *os << c.nombre; }

class ProgramaAusente : public Hermano, public ::testing::WithParamInterface<CasoAusente> {};

TEST_P(ProgramaAusente, se_informa_una_vez_sin_reintentos) {
    const auto de = [&](const char* t) {
        return QString::fromUtf8(t).replace(QStringLiteral("<carpeta>"), carpeta.ruta());
    };
    QDir(carpeta.ruta()).mkdir(QStringLiteral("V_TA_VENDEDORES"));
    long id = 99;
    MenuExes(de(GetParam().programa), QStringLiteral("1"), id);
    EXPECT_EQ(id, 0);
    ASSERT_EQ(guion().mensajes().size(), 1);
    const ui::Llamada m = guion().mensajes()[0];
    const QString nombre = QFileInfo(de(GetParam().programa).mid(6)).fileName();
    EXPECT_EQ(m.texto, QStringLiteral("El programa ") + nombre + QStringLiteral(" no está instalado en ") +
                           de(GetParam().carpetaDicha) + QStringLiteral("."));
    EXPECT_EQ(m.titulo, QStringLiteral("Atención"));
    EXPECT_EQ(m.estilo, ui::vbOKOnly + ui::vbExclamation);
}

INSTANTIATE_TEST_SUITE_P(
    MenuExes, ProgramaAusente,
    ::testing::Values(CasoAusente{"en_la_carpeta_de_la_aplicacion", "SHELL:V_MA_ARTICULOS", "<carpeta>"},
                      CasoAusente{"con_camino_propio", "SHELL:<carpeta>/suite/V_MA_CLIENTES", "<carpeta>/suite"},
                      // A folder by the program's name is not the program.
                      CasoAusente{"una_carpeta_no_es_el_programa", "SHELL:<carpeta>/V_TA_VENDEDORES", "<carpeta>"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Hermano, programa_presente_recibe_la_cadena_de_parametros) {
    const QString salida = carpeta.ruta() + QStringLiteral("/recibido.txt");
    const QString programa = carpeta.ruta() + QStringLiteral("/V_TA_TABLAS");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + salida + ".tmp' && mv '" + salida + ".tmp' '" + salida + "'\n")
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    long id = 0;
    MenuExes(QStringLiteral("SHELL:V_TA_TABLAS"), QStringLiteral("V_TA_RUBROS"), id);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(guion().mensajes().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(salida); }, 10000));
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromUtf8(f.readAll()),
        QStringLiteral("; @server=sqlite; @dbname=empresa; @usuario=ana; @Password=x; @ParametroAdicional=V_TA_RUBROS; "
                       "tuco@ ; @UsuarioLogeado = ana; @Caja=2;"));
}

}  // namespace
