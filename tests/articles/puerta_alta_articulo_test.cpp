// The window's door from the command line, run in the test's process: the program's
// start-up from the parameter string, the modal window driven by its keys as a user
// would (F7, then F2 or Escape), and what is printed for the caller.
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include "articles/frm_art_alta.h"
#include "articles/puerta_alta_articulo.h"
#include "session/sesion.h"
#include "tests/articles/servidor_http.h"
#include "tests/common/base_prueba.h"

namespace {

class Puerta : public ::testing::Test {
  protected:
    Puerta() {
        InstalarFinDelPrograma([](int) {});
        base.Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('URLBaseMaestra', '%1')")
                          .arg(catalogo.base()));
        catalogo.cuerpo = R"([{"Descripcion":"LECHE ENTERA 1L"}])";
        gSesion().LineaDeComandos =
            QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;");
        salida = std::tmpfile();
    }
    ~Puerta() override { std::fclose(salida); }

    // Once the window is up: the keys, in order, to the barcode field; what it showed.
    void alAbrir(const QList<int>& teclas) {
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [this, teclas] {
            auto* v = qobject_cast<FrmArtAlta*>(QApplication::activeModalWidget());
            if (!v) return;
            vigia.stop();
            codigoMostrado = v->Campo(QStringLiteral("Codigo"))->text();
            for (int t : teclas) {
                QKeyEvent e(QEvent::KeyPress, t, Qt::NoModifier);
                QApplication::sendEvent(v->Campo(QStringLiteral("Codigo")), &e);
                if (t == Qt::Key_F7) descripcion = v->Campo(QStringLiteral("Descripcion"))->text();
            }
        });
        vigia.start();
    }
    QByteArray impreso() {
        std::rewind(salida);
        char b[256] = {};
        const size_t n = std::fread(b, 1, sizeof b - 1, salida);
        return QByteArray(b, qsizetype(n));
    }

    prueba::BaseDePrueba base{{"articulos.sql"}};
    prueba::ServidorHttp catalogo;
    std::FILE* salida = nullptr;
    QTimer vigia;
    QString codigoMostrado, descripcion;
};

TEST_F(Puerta, f7_y_f2_crean_el_articulo_e_imprimen_su_codigo) {
    alAbrir({Qt::Key_F7, Qt::Key_F2});
    EXPECT_EQ(AltaArticuloConInicio(QStringLiteral("7790001000026"), salida), 0);
    EXPECT_EQ(codigoMostrado, QStringLiteral("7790001000026"));
    EXPECT_EQ(descripcion, QStringLiteral("LECHE ENTERA 1L"));
    EXPECT_EQ(impreso(), QByteArray("124\n"));
}

TEST_F(Puerta, escape_termina_con_1_sin_imprimir) {
    alAbrir({Qt::Key_F7, Qt::Key_Escape});
    EXPECT_EQ(AltaArticuloConInicio(QStringLiteral("7790001000026"), salida), 1);
    EXPECT_EQ(impreso(), QByteArray());
}

TEST_F(Puerta, sin_conexion_termina_con_2_sin_abrir_la_ventana) {
    gSesion().LineaDeComandos = QStringLiteral("@server=sqlite;@dbname=") + base.carpeta() +
                                QStringLiteral("/no_existe.sqlite;@usuario=ana;@Password=x;");
    EXPECT_EQ(AltaArticuloConInicio(QStringLiteral("7790001000026"), salida), 2);
    EXPECT_TRUE(catalogo.pedidos.isEmpty());
}

}  // namespace
