// --consulta from the command line: the option combinations that cannot run are
// refused before anything starts, and without a display the program ends with 2.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include "app/linea_de_comandos.h"
#include "tests/common/carpeta_temporal.h"

namespace {

struct CasoOpciones {
    const char* nombre;
    QStringList argumentos;
    bool valida;
};
void PrintTo(const CasoOpciones& c, std::ostream* os) { *os << c.nombre; }

class OpcionesConsulta : public ::testing::TestWithParam<CasoOpciones> {};

TEST_P(OpcionesConsulta, se_aceptan_o_se_rechazan_con_un_motivo) {
    const LineaDeComandos l = LineaDeComandos::Leer(GetParam().argumentos);
    EXPECT_EQ(l.error.isEmpty(), GetParam().valida) << l.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Consulta, OpcionesConsulta,
    ::testing::Values(
        CasoOpciones{"tabla_sola", {"@server=sqlite;", "--consulta", "V_MA_ARTICULOS"}, true},
        CasoOpciones{"arbol_con_campo", {"--consulta", "SELECT A FROM T", "--arbol", "--campo", "IDFAMILIA"}, true},
        CasoOpciones{"marcar_en_grilla", {"--consulta", "T", "--marcar", "--campo", "A"}, true},
        CasoOpciones{"marcar_en_arbol", {"--consulta", "T", "--arbol", "--campo", "IDFAMILIA", "--marcar"}, true},
        CasoOpciones{"arbol_sin_campo", {"--consulta", "T", "--arbol"}, false},
        CasoOpciones{"campo_sin_consulta", {"--campo", "A"}, false},
        CasoOpciones{"consulta_sin_valor", {"--consulta"}, false},
        CasoOpciones{"consulta_vacia", {"--consulta="}, false},
        CasoOpciones{"tabla_con_propietario_y_corchetes", {"--consulta", "dbo.[V_TA_FAMILIAS]"}, true},
        CasoOpciones{"select_con_punto_y_coma_final", {"--consulta", "SELECT A FROM T WHERE B = 'x;y';"}, true},
        // texts that would run a statement of their own
        CasoOpciones{"tabla_y_borrado", {"--consulta", "V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS"}, false},
        CasoOpciones{"tabla_y_tabla_borrada", {"--consulta", "V_TA_FAMILIAS;DROP TABLE V_TA_RUBROS"}, false},
        CasoOpciones{"select_y_borrado", {"--consulta", "SELECT * FROM T; DELETE FROM V_MA_ARTICULOS"}, false},
        CasoOpciones{"select_y_borrado_sin_punto_y_coma", {"--consulta", "SELECT * FROM T DELETE FROM V"}, false},
        CasoOpciones{"borrado_que_nombra_select", {"--consulta", "DELETE FROM T WHERE 'SELECT' = 'SELECT'"}, false},
        CasoOpciones{"select_sin_cerrar_el_literal", {"--consulta", "SELECT * FROM T WHERE A = 'x"}, false},
        CasoOpciones{"campo_con_sentencia", {"--consulta", "T", "--campo", "A; DELETE FROM T"}, false},
        CasoOpciones{"consulta_con_script", {"--consulta", "T", "--script", "carga.sql"}, false},
        CasoOpciones{"consulta_con_remitos", {"--consulta", "T", "--remitos", "2015-03", "--carpeta", "/tmp"}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ConsultaSinPantalla, termina_con_2_y_lo_explica) {
    prueba::CarpetaTemporal dir;
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(dir.ruta());
    p.start(QStringLiteral(RMAUTOIMPR_EXE),
            {QStringLiteral("@server=sqlite;@dbname=x.sqlite;@usuario=ana;@Password=x;"), QStringLiteral("--consulta"),
             QStringLiteral("V_MA_ARTICULOS")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("pantalla")));
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

// The refusal comes before any connection: the database file is not even opened, and
// the message says what the option expects.
TEST(ConsultaConSegundaSentencia, termina_con_2_sin_tocar_la_base) {
    prueba::CarpetaTemporal dir;
    QFile base(dir.archivo(QStringLiteral("x.sqlite")));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("no es una base");
    base.close();
    QProcess p;
    p.setWorkingDirectory(dir.ruta());
    p.start(QStringLiteral(RMAUTOIMPR_EXE),
            {QStringLiteral("@server=sqlite;@dbname=x.sqlite;@usuario=ana;@Password=x;"), QStringLiteral("--consulta"),
             QStringLiteral("V_TA_FAMILIAS; DELETE FROM V_MA_ARTICULOS")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(error.contains(
        QStringLiteral("--consulta espera el nombre de una tabla o vista, o una sola consulta SELECT completa")))
        << error.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    EXPECT_EQ(base.readAll(), QByteArray("no es una base"));
}

}  // namespace
