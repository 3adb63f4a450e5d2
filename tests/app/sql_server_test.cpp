// The suite's normal case, a SQL Server host in @server, as far as a machine without a
// SQL Server goes: the program reaches it through the FreeTDS driver, and a server that
// does not answer (a closed port on loopback) ends the start-up with the suite's
// connection dialog and exit 2 within the connection time-out.
#include <gtest/gtest.h>
#include <QDir>
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"

namespace {

TEST(SqlServer, un_servidor_que_no_responde_termina_con_el_dialogo_de_conexion_y_2) {
    prueba::CarpetaTemporal dir;
    const prueba::Corrida c = prueba::CorrerPrograma(
        {QStringLiteral("@server=127.0.0.1,1;@dbname=EMPRESA;@usuario=sa;@Password=x;"), QStringLiteral("--remitos"),
         QStringLiteral("2015-03"), QStringLiteral("--carpeta"), dir.ruta()},
        {dir.ruta()});
    EXPECT_EQ(c.estado, 2) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral(" Error de Conexion a Base de Datos:  Estado de Sql: 08")))
        << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Numero de Error: -2147467259"))) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("(el servidor SQL Server \"127.0.0.1,1\", controlador FreeTDS)")))
        << c.errores.toStdString();
    EXPECT_LT(c.milisegundos, 15000);
    EXPECT_TRUE(QDir(dir.ruta()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
