// One session of the program on a real PostgreSQL server: a server restarted between
// two exports of the same session is reconnected by the recordsets' reconnection and
// the second file is as good as the first; a row another session keeps locked makes
// the statement end with the time-out and the error dialog instead of waiting forever.
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "app/frm_rm_auto_impr.h"
#include "data/db_dll.h"
#include "data/global.h"
#include "session/sesion.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"
#include "tests/servidor/servidor_pg.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

const QByteArray kMarzoDemo("30712345671\r\n03/2015\r\n20150123456789 1 91 118\r\n20150198765432 2 91 40\r\n");

class SesionPg : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIERE_SERVIDOR_PG();
        InstalarFinDelPrograma([](int) {});
        base = std::make_unique<prueba::BasePg>(std::initializer_list<const char*>{}, true);
    }
    void conectar() {
        DB_Dll& db = DBMain();
        db.gServidor = QStringLiteral("odbc:") + prueba::OrigenPg();
        db.gDBName = base->nombre();
        db.gUsuario = QStringLiteral("ana");
        db.gUserPassWord = prueba::ClavePg();
        db.OpenServerADODB(false, 3, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
    }
    QString carpeta(const QString& nombre) const {
        QDir().mkpath(dir.archivo(nombre));
        return dir.archivo(nombre);
    }
    // Another workstation on the same database.
    std::unique_ptr<ado::Connection> otraSesion() const {
        auto cn = std::make_unique<ado::Connection>();
        cn->Open(base->cadena());
        return cn;
    }

    std::unique_ptr<prueba::BasePg> base;
    prueba::CarpetaTemporal dir;
};

TEST_F(SesionPg, un_servidor_reiniciado_entre_dos_exportaciones_se_reconecta) {
    gSesion().LineaDeComandos = base->parametros();
    FrmRmAutoImpr v;
    v.Form_Load();
    ASSERT_FALSE(gSesion().Terminado);
    auto exportar = [&](const QString& destino) {
        v.Campo(QStringLiteral("AÑO"))->setText(QStringLiteral("2015"));
        v.cmbCuatrimestre->setListIndex(3);
        v.Campo(QStringLiteral("Carpeta"))->setText(destino);
        return v.ActualizarDatos();
    };
    const QString antes = carpeta(QStringLiteral("antes")), despues = carpeta(QStringLiteral("despues"));
    EXPECT_EQ(exportar(antes), base::Resultado::Escrito);
    prueba::ServidorPg("reiniciar");
    guion().llamadas.clear();
    EXPECT_EQ(exportar(despues), base::Resultado::Escrito);
    EXPECT_EQ(prueba::LeerArchivo(antes + QStringLiteral("/REMITOS_MAR_2015.txt")), kMarzoDemo);
    EXPECT_EQ(prueba::LeerArchivo(despues + QStringLiteral("/REMITOS_MAR_2015.txt")), kMarzoDemo);
    // no error dialog: only the completion notice
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes().first().titulo, QStringLiteral("Aviso al operador!!!"));
    EXPECT_TRUE(DBMain().gOpenFlag);
    EXPECT_EQ(DBMain().gCnn.CommandTimeout(), 5);  // ReintentaConectar's, which reopened it
}

// The time-out is the connection's (the statistics setting TimeOut, here 2 seconds).
TEST_F(SesionPg, una_fila_bloqueada_por_otra_sesion_termina_en_tiempo_agotado_y_dialogo) {
    conectar();
    DB_Dll& db = DBMain();
    db.gCnn.setCommandTimeout(2);
    auto otra = otraSesion();
    otra->BeginTrans();
    otra->Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = Valor WHERE Clave = 'CUIT'"));

    QElapsedTimer reloj;
    reloj.start();
    db.EjecutaConsultaSQL(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '30-1' WHERE Clave = 'CUIT'"));
    EXPECT_LT(reloj.elapsed(), 10000);
    ASSERT_GE(db.gCnn.errors().Count(), 1);
    EXPECT_EQ(db.gCnn.errors().Item(0).Number, ado::DB_E_ABORTLIMITREACHED);
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes().first().titulo, QStringLiteral("Aviso al operador!!!"));
    EXPECT_EQ(guion().mensajes().first().texto, db.gCnn.errors().Item(0).Description);

    // A query waiting on the other session's lock goes to the class's error dialog;
    // abandoning it leaves the recordset closed.
    otra->Execute(QStringLiteral("LOCK TABLE V_MV_CPTE IN ACCESS EXCLUSIVE MODE"));
    guion().llamadas.clear();
    guion().respuestas.enqueue(ui::vbAbort);
    ado::Recordset rs;
    reloj.restart();
    db.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC='RM'"), rs);
    EXPECT_LT(reloj.elapsed(), 10000);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_TRUE(guion().mensajes().first().titulo.contains(QStringLiteral(" - AbrirRecordset")))
        << guion().mensajes().first().titulo.toStdString();
    EXPECT_TRUE(
        guion().mensajes().first().texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (-2147217871)")))
        << guion().mensajes().first().texto.toStdString();

    otra->RollbackTrans();
    // the lock gone, the same statements run
    db.EjecutaConsultaSQL(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '30-1' WHERE Clave = 'CUIT'"));
    db.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC='RM'"), rs);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
}

}  // namespace
