// The remitos export reads its books within one read transaction on the embedded file,
// and ends it before any message: while a message waits for the operator, another
// program can write to the company file (the file is in the default rollback-journal
// mode, where a reader's lock keeps every writer from committing).
#include <gtest/gtest.h>
#include <QDir>
#include <QLineEdit>
#include <memory>
#include <sqlite3.h>
#include "app/frm_rm_auto_impr.h"
#include "companion/zorvkit.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

// Before each message it is shown, tries a write of its own on the company file from
// another connection that does not wait, and notes whether it could commit.
class OperadorQueEscribe : public ui::OperadorGuionado {
  public:
    explicit OperadorQueEscribe(QString ruta) : ruta_(std::move(ruta)) {}
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        escrituras.append(escribir());
        return OperadorGuionado::MsgBox(texto, estilo, titulo);
    }
    QList<bool> escrituras;

  private:
    bool escribir() const {
        sqlite3* db = nullptr;
        bool hecho = false;
        if (sqlite3_open_v2(ruta_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 0);
            hecho = sqlite3_exec(db,
                                 "BEGIN; INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('RM_OTRO', 'x'); "
                                 "DELETE FROM TA_CONFIGURACION WHERE Clave = 'RM_OTRO'; COMMIT;",
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!hecho) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        return hecho;
    }
    QString ruta_;
};

struct CasoMensaje {
    const char* nombre;
    const char* antes;    // SQLite run on the database before the window loads
    const char* mensaje;  // the start of the last message's title and text
};

void PrintTo(const CasoMensaje& c, std::ostream* os) { *os << c.nombre; }

class MensajesDeRemitos : public ::testing::TestWithParam<CasoMensaje> {};

TEST_P(MensajesDeRemitos, ningun_mensaje_espera_con_la_base_bloqueada) {
    const CasoMensaje& c = GetParam();
    InstalarFinDelPrograma([](int) {});
    prueba::BaseDePrueba base{{"remitos.sql"}};
    if (*c.antes) base.Ejecutar(QString::fromUtf8(c.antes));
    const QString carpeta = base.carpeta() + QStringLiteral("/salida");
    QDir().mkpath(carpeta);
    auto propio = std::make_unique<OperadorQueEscribe>(base.ruta());
    OperadorQueEscribe& operador = *propio;
    ui::instalarOperador(std::move(propio));
    operador.respuestaPorDefecto = ui::vbAbort;

    FrmRmAutoImpr v;
    gSesion().LineaDeComandos =
        QStringLiteral("@server=sqlite;@dbname=") + base.ruta() + QStringLiteral(";@usuario=ana;@Password=x;");
    v.Form_Load();
    ASSERT_FALSE(gSesion().Terminado);
    operador.llamadas.clear();
    operador.escrituras.clear();
    v.Campo(QStringLiteral("AÑO"))->setText(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(3);
    v.Campo(QStringLiteral("Carpeta"))->setText(carpeta);
    v.Ferrobar1_ButtonClick(QStringLiteral("GRABAR"));

    const auto m = operador.mensajes();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE((m.last().titulo + QStringLiteral(": ") + m.last().texto).startsWith(QString::fromUtf8(c.mensaje)))
        << (m.last().titulo + QStringLiteral(": ") + m.last().texto).toStdString();
    ASSERT_EQ(operador.escrituras.size(), m.size());
    for (qsizetype i = 0; i < m.size(); ++i)
        EXPECT_TRUE(operador.escrituras[i]) << "the file was locked while showing: " << m[i].texto.toStdString();
    EXPECT_FALSE(ZkAvance().Abierto());
    ui::instalarOperadorGuionado();
}

// The third book is read after the first two, whose reads took the file's lock.
INSTANTIATE_TEST_SUITE_P(
    Remitos, MensajesDeRemitos,
    ::testing::Values(
        CasoMensaje{"todo_en_orden", "", "Aviso al operador!!!: Se han generado satisfactoriamente los archivos en : "},
        CasoMensaje{"punto_de_venta_no_valido_en_el_tercer_libro",
                    "UPDATE V_TA_CPTE SET R_SUC_DEFAULT = '5x' WHERE ObservacionesR = '33333333333333';",
                    "Aviso al Operador: "},
        CasoMensaje{"comprobante_no_valido_en_el_segundo_punto_de_venta",
                    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA) VALUES ('RM', '0005XX000009R', '2015-03-05');",
                    "Aviso al Operador: "},
        CasoMensaje{"tabla_de_remitos_que_falta", "DROP TABLE V_MV_CPTE;", ""}),
    [](const ::testing::TestParamInfo<CasoMensaje>& i) { return std::string(i.param.nombre); });

}  // namespace
