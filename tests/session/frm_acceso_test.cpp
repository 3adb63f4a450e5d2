// The sign-in dialog: who "Aceptar" lets through (never an empty user; on the embedded
// database only a listed one), driven by clicks and by real key events; its icon and a
// layout where nothing overlaps and every text fits; the platform list with the
// embedded database and the ODBC data sources; the last sign-in offered again without
// its password.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include "session/frm_acceso.h"
#include "session/ultimo_acceso.h"
#include "tests/common/base_prueba.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/variable_entorno.h"
#include "tests/common/geometria_ventana.h"
#include "ui/operador_guionado.h"

namespace {

// Casts ui::operador() to the scripted operator so tests can read the messages and calls it
// recorded and queue its answers; static_cast does no check, so this relies on the scripted
// operator being the one installed while the tests run.
ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

// Keeps only the text of each recorded message, in order, so a test can compare the whole list at
// once; an empty list means nothing was shown.
QStringList textosDeMensajes() {
    QStringList r;
    for (const auto& m : guion().mensajes()) r << m.texto;
    return r;
}

// The database a case points the dialog at: the test base that lists users, one that lists none,
// or a file name in that second base's folder that does not exist.
enum class Base { ConUsuarios, SinUsuarios, Inexistente };

// One row of the acceptance table: the typed user and server, the database, whether Aceptar must
// close the dialog, and the single message expected.
struct CasoAcceso {
    const char* nombre;
    const char* usuario;
    const char* servidor;
    Base base;
    bool acepta;
    const char* mensaje;  // "" none; "<base>" stands for the database named in the dialog
};
// Lets gtest print a failing case by its name instead of dumping the struct's raw bytes.
void PrintTo(const CasoAcceso& c, std::ostream* os) { *os << c.nombre; }

class Acceso : public ::testing::TestWithParam<CasoAcceso> {
  protected:
    prueba::BaseDePrueba conUsuarios{{}, true};  // the demo company: users ana and pepe
    // Built with default arguments; the cases use it as the embedded database with no listed
    // users, and its folder to place the missing file.
    prueba::BaseDePrueba sinUsuarios;
};

TEST_P(Acceso, aceptar_deja_pasar_solo_a_un_usuario_que_puede_entrar) {
    const CasoAcceso& c = GetParam();
    // The missing database sits inside an existing folder, so only the file is absent.
    const QString base = c.base == Base::ConUsuarios   ? conUsuarios.ruta()
                         : c.base == Base::SinUsuarios ? sinUsuarios.ruta()
                                                       : sinUsuarios.carpeta() + QStringLiteral("/no_existe.sqlite");
    frmAcceso d;
    d.TxtUserId->setText(QString::fromUtf8(c.usuario));
    d.TxtServidor->setText(QString::fromUtf8(c.servidor));
    d.TxtDbName->setText(base);
    d.show();
    // click() runs the accept handling before returning, so Aceptar, visibility and messages can
    // be checked right after.
    d.bcAceptar->click();
    EXPECT_EQ(d.Aceptar, c.acepta);
    // An accepted dialog hides itself; a rejected one stays on screen for another try.
    EXPECT_EQ(d.isVisible(), !c.acepta);
    // For the unlisted case, "<base>" becomes the path of the base with users, so the whole
    // expected message is compared exactly.
    const QString mensaje = QString::fromUtf8(c.mensaje).replace(QStringLiteral("<base>"), base);
    EXPECT_EQ(textosDeMensajes(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    // On rejection the message carries the dialog's title and focus returns to the user field so
    // it can be retyped at once.
    if (!c.acepta) {
        EXPECT_EQ(guion().mensajes()[0].titulo, QStringLiteral("Control de Acceso"));
        EXPECT_EQ(d.focusWidget(), d.TxtUserId);
    }
}

// Shared by the empty and blank-user cases and by the key-driven test, so the three compare
// against the same text.
const char* kSinUsuario = "Debe ingresar el usuario.";

// The user is trimmed before any check, so "   " is rejected like "". The user list is consulted
// only when the server is sqlite in any letter case, and " ANA " matches the listed ana. A base
// listing no users, or a missing file, lets anyone through and leaves errors to the connection.
// Any other server, SRV01 here, is accepted without consulting the list.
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
    // Key events are delivered reliably only once the window is exposed, so this wait must come
    // before any keyClick.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.TxtUserId->setFocus();
    // Return in the user field triggers the same check as the button.
    QTest::keyClick(d.TxtUserId, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Aceptar);
    EXPECT_EQ(textosDeMensajes(), QStringList{QString::fromUtf8(kSinUsuario)});
    QTest::keyClicks(d.TxtUserId, QStringLiteral("ana"));
    QTest::keyClick(d.TxtUserId, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Aceptar);
    // The second Return, with ana and server SRV01, adds no message, so the list still holds only
    // the first warning.
    EXPECT_EQ(guion().mensajes().size(), 1);
}

TEST(FrmAcceso, lleva_el_icono_del_programa_y_cada_texto_cabe_sin_superponerse) {
    frmAcceso d;
    d.show();
    EXPECT_FALSE(d.windowIcon().isNull());
    // Each check reports problems as text; an empty string is the passing value, and any other
    // text appears in the failure output.
    EXPECT_EQ(prueba::Superposiciones(&d), "");
    EXPECT_EQ(prueba::TextosQueNoCaben(&d), "");
}

// Two data sources in the user's odbc.ini, none in the system's: the list shows them
// after the embedded database, and choosing an item fills the server it stands for.
class Plataformas : public ::testing::Test {
  protected:
    // Writes two data sources, empresa_pg and contable, to the user file; the members below are
    // already built at this point, so the environment already points at this file.
    Plataformas() {
        QFile ini(usuario.archivo(QStringLiteral("odbc.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(
                "[empresa_pg]\nDriver=PostgreSQL Unicode\nDatabase=empresa\n\n[contable]\nDriver=PostgreSQL Unicode\n");
    }
    // Members are built in declaration order, and odbcIni reads usuario, so usuario must stay
    // declared before it. The system folder stays empty, so the system file adds no source.
    prueba::CarpetaTemporal usuario, sistema;
    prueba::Variable odbcIni{"ODBCINI", usuario.archivo(QStringLiteral("odbc.ini")).toLocal8Bit()};
    prueba::Variable odbcSysIni{"ODBCSYSINI", sistema.ruta().toLocal8Bit()};
};

// Reads every item text in index order, so the list's order is part of what is compared.
QStringList Elementos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

TEST_F(Plataformas, despues_de_sql_server_y_oracle_la_base_local_y_cada_origen_odbc) {
    frmAcceso d;
    QStringList esperados{QStringLiteral("SQL Server"), QStringLiteral("ORACLE"),
                          QStringLiteral("Base de datos local (SQLite)"), QStringLiteral("ODBC: empresa_pg"),
                          QStringLiteral("ODBC: contable")};
    QStringList vistos = Elementos(d.CboPlataformaDB);
    // The driver manager lists them in its own order.
    std::sort(esperados.begin() + 3, esperados.end());
    std::sort(vistos.begin() + 3, vistos.end());
    EXPECT_EQ(vistos, esperados);
}

struct CasoServidor {
    const char* nombre;
    const char* servidor;
    const char* elemento;  // the item the server selects
};
void PrintTo(const CasoServidor& c, std::ostream* os) { *os << c.nombre; }

class PlataformaDeServidor : public Plataformas, public ::testing::WithParamInterface<CasoServidor> {};

TEST_P(PlataformaDeServidor, elige_el_elemento_del_servidor) {
    frmAcceso d;
    // PlataformaDeServidor returns an index, which is mapped back to its text so each case names
    // the item it expects.
    EXPECT_EQ(d.CboPlataformaDB->itemText(d.PlataformaDeServidor(QString::fromUtf8(GetParam().servidor))),
              QString::fromUtf8(GetParam().elemento));
}

// Servers are matched after trimming and without case; "odbc:NAME" selects the listed source. An
// unknown source and any plain server name fall back to the first item, SQL Server. "ORA#" selects
// ORACLE.
INSTANTIATE_TEST_SUITE_P(FrmAcceso, PlataformaDeServidor,
                         ::testing::Values(CasoServidor{"sqlite", "sqlite", "Base de datos local (SQLite)"},
                                           CasoServidor{"sqlite_en_otra_caja_y_con_blancos", " SQLite ",
                                                        "Base de datos local (SQLite)"},
                                           CasoServidor{"origen_odbc", "odbc:contable", "ODBC: contable"},
                                           CasoServidor{"origen_odbc_desconocido", "odbc:nadie", "SQL Server"},
                                           CasoServidor{"marca_de_oracle", "ORA#", "ORACLE"},
                                           CasoServidor{"servidor_cualquiera", "SRV01", "SQL Server"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// With the keyboard only: Down in the list chooses the embedded database (server
// "sqlite"), F4 in the database field picks the file, a data source fills "odbc:NAME",
// and back on "SQL Server" the server filled by the list goes.
TEST_F(Plataformas, con_teclas_la_lista_llena_el_servidor_y_f4_elige_el_archivo) {
    frmAcceso d;
    d.TxtServidor->setText(QStringLiteral("SRV01"));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Four Tabs from the focused field reach the platform list; the assert guards the tab order
    // this relies on.
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.CboPlataformaDB);
    // SQL Server to ORACLE: the typed server must survive this move.
    QTest::keyClick(d.CboPlataformaDB, Qt::Key_Down);
    EXPECT_EQ(d.TxtServidor->text(), QStringLiteral("SRV01"));  // ORACLE leaves the server as typed
    QTest::keyClick(d.CboPlataformaDB, Qt::Key_Down);
    EXPECT_EQ(d.TxtServidor->text(), QStringLiteral("sqlite"));
    // The file-picking action is visible only while the embedded database is chosen.
    EXPECT_TRUE(d.AccionElegirBase->isVisible());

    // Queues the path the scripted file chooser will return for the next F4.
    guion().textos.enqueue(QStringLiteral("/srv/datos/empresa.sqlite"));
    d.TxtDbName->setFocus();
    QTest::keyClick(d.TxtDbName, Qt::Key_F4);
    EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("/srv/datos/empresa.sqlite"));
    // Exactly one recorded call proves F4 asked for a file once.
    ASSERT_EQ(guion().llamadas.size(), 1);
    EXPECT_EQ(guion().llamadas[0].tipo, QStringLiteral("ElegirArchivo"));

    d.CboPlataformaDB->setFocus();
    // Moves to the first data source; which one it is depends on the driver manager's order. The
    // checks therefore only require server and item to agree: "odbc:contable" minus its
    // five-character prefix gives "ODBC: contable".
    QTest::keyClick(d.CboPlataformaDB, Qt::Key_Down);
    EXPECT_TRUE(d.TxtServidor->text().startsWith(QLatin1String("odbc:"))) << d.TxtServidor->text().toStdString();
    EXPECT_EQ(QStringLiteral("ODBC: ") + d.TxtServidor->text().mid(5), d.CboPlataformaDB->currentText());
    EXPECT_FALSE(d.AccionElegirBase->isVisible());
    // F4 picks a file only for the embedded database.
    d.TxtDbName->setFocus();
    QTest::keyClick(d.TxtDbName, Qt::Key_F4);
    // The count is unchanged, so F4 asked for nothing away from the embedded database.
    EXPECT_EQ(guion().llamadas.size(), 1);

    d.CboPlataformaDB->setFocus();
    // Home returns to SQL Server, and the server the list itself filled is cleared rather than
    // kept.
    QTest::keyClick(d.CboPlataformaDB, Qt::Key_Home);
    EXPECT_EQ(d.CboPlataformaDB->currentIndex(), 0);
    EXPECT_EQ(d.TxtServidor->text(), QString());
}

// Runs `accion` on the sign-in dialog once Mostrar has it on screen.
void AlMostrarse(std::function<void(frmAcceso*)> accion) {
    // Polls every 10 ms for a visible dialog. The action has to be scheduled before Mostrar is
    // called, since the test continues only once Mostrar returns.
    auto* reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmAcceso*>(w); d && d->isVisible()) {
                reloj->stop();
                // Stopping first makes the action run once; deleteLater is used because the timer
                // is still inside its own timeout handler.
                reloj->deleteLater();
                accion(d);
                return;
            }
    });
    reloj->start();
}

// The last server, database and user accepted come back in the next dialog, the
// password never: it is not in the settings folder, and the dialog waits for it.
TEST(FrmAcceso, el_ultimo_acceso_se_ofrece_otra_vez_sin_la_contrasena) {
    prueba::BaseDePrueba empresa({}, true);
    prueba::CarpetaTemporal config;
    // Points the settings folder at a throwaway directory; the acceso.ini path read below depends
    // on it.
    prueba::Variable xdg("XDG_CONFIG_HOME", config.ruta().toLocal8Bit());

    AlMostrarse([&](frmAcceso* d) {
        QTest::keyClicks(d->TxtUserId, QStringLiteral("ana"));
        QTest::keyClicks(d->TxtUserPassword, QStringLiteral("secreta"));
        QTest::keyClicks(d->TxtDbName, empresa.ruta());
        QTest::keyClicks(d->TxtServidor, QStringLiteral("sqlite"));
        // Return in the server field accepts the filled dialog.
        QTest::keyClick(d->TxtServidor, Qt::Key_Return);
    });
    ui::DatosAcceso primero;
    ASSERT_TRUE(frmAcceso::Mostrar(primero));
    // The password reaches the caller for this sign-in even though it is never stored.
    EXPECT_EQ(primero.UserPassword, QStringLiteral("secreta"));

    const QString guardado = config.archivo(QStringLiteral("zorvsuite/acceso.ini"));
    QFile f(guardado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    EXPECT_FALSE(contenido.contains("secreta")) << contenido.toStdString();
    // Neither the password nor any read permission for group or others may appear on the saved
    // file.
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    QString servidor, base, usuario, clave;
    // Starts at -1 so that an action that never ran cannot pass the platform check.
    int plataforma = -1;
    bool enLaClave = false;
    AlMostrarse([&](frmAcceso* d) {
        servidor = d->TxtServidor->text();
        base = d->TxtDbName->text();
        usuario = d->TxtUserId->text();
        clave = d->TxtUserPassword->text();
        plataforma = d->CboPlataformaDB->currentIndex();
        enLaClave = QApplication::focusWidget() == d->TxtUserPassword;
        // Escape cancels, so this Mostrar returns false.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    ui::DatosAcceso segundo;
    EXPECT_FALSE(frmAcceso::Mostrar(segundo));
    EXPECT_EQ(servidor, QStringLiteral("sqlite"));
    EXPECT_EQ(base, empresa.ruta());
    EXPECT_EQ(usuario, QStringLiteral("ana"));
    EXPECT_EQ(clave, QString());
    EXPECT_EQ(plataforma, frmAcceso::kPlataformaLocal);
    // Server, database and user come back filled, so focus lands on the empty password field.
    EXPECT_TRUE(enLaClave);

    // Values the start-up gives win over the remembered ones.
    AlMostrarse([&](frmAcceso* d) {
        servidor = d->TxtServidor->text();
        usuario = d->TxtUserId->text();
        plataforma = d->CboPlataformaDB->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    ui::DatosAcceso dados;
    // Only the server is given, yet the remembered user is not offered either, and the list
    // returns to its first item.
    dados.Servidor = QStringLiteral("SRV01");
    EXPECT_FALSE(frmAcceso::Mostrar(dados));
    EXPECT_EQ(servidor, QStringLiteral("SRV01"));
    EXPECT_EQ(usuario, QString());
    EXPECT_EQ(plataforma, 0);
}

}  // namespace
