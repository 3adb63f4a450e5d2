// The built executable exporting the purchases files of the demo company as a
// scheduled job would, with its exit statuses: 3 when the totals check listed
// vouchers, 1 for any other ending, 2 when it cannot start.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include "ado/sqlite/base_sqlite.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/corrida.h"

namespace {

using prueba::Corrida;

class EjecutableCompras : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir().mkpath(temporal());
        const Corrida c = correr({QStringLiteral("--crear-base"), base(), QStringLiteral("--demo")});
        ASSERT_EQ(c.estado, 0) << c.errores.toStdString();
    }
    Corrida correr(const QStringList& argumentos) const {
        return prueba::CorrerPrograma(argumentos, {dir.ruta(), {{QStringLiteral("TEMP"), temporal()}}});
    }
    Corrida compras(const QString& periodo, const QString& carpeta, const QStringList& mas = {}) const {
        return correr(
            QStringList{parametros(), QStringLiteral("--compras"), periodo, QStringLiteral("--carpeta"), carpeta} +
            mas);
    }
    QString base() const { return dir.archivo(QStringLiteral("empresa.sqlite")); }
    QString temporal() const { return dir.archivo(QStringLiteral("temp")); }
    QString salida(const QString& nombre) const {
        QDir().mkpath(dir.archivo(nombre));
        return dir.archivo(nombre);
    }
    QString parametros() const {
        return QStringLiteral("@server=sqlite;@dbname=") + base() + QStringLiteral(";@usuario=ana;@Password=x;");
    }
    static QByteArray leer(const QString& ruta) { return prueba::LeerArchivo(ruta); }
    prueba::CarpetaTemporal dir;
};

TEST_F(EjecutableCompras, marzo_demo_termina_con_3_y_los_mismos_bytes_en_es_AR_y_en_US) {
    const QString ar = salida(QStringLiteral("ar")), us = salida(QStringLiteral("us"));
    const Corrida c = compras(QStringLiteral("2015-03"), ar, {QStringLiteral("--regional"), QStringLiteral("es_AR")});
    EXPECT_EQ(c.estado, 3) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Aviso al operador!!!: Se han generado los archivos en : ") + ar))
        << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Abrir documento: ") + temporal() + QLatin1Char('/')))
        << c.errores.toStdString();
    const QByteArray comprobantes = leer(ar + QStringLiteral("/COMPRAS_MAR015.TXT"));
    const QByteArray alicuotas = leer(ar + QStringLiteral("/COMPRAS_MAR015Alicuota.TXT"));
    EXPECT_EQ(comprobantes.size(), 9 * 327);
    EXPECT_EQ(alicuotas.size(), 12 * 86);

    const Corrida en = compras(QStringLiteral("2015-03"), us, {QStringLiteral("--regional"), QStringLiteral("en_US")});
    EXPECT_EQ(en.estado, 3) << en.errores.toStdString();
    EXPECT_EQ(leer(us + QStringLiteral("/COMPRAS_MAR015.TXT")), comprobantes);
    EXPECT_EQ(leer(us + QStringLiteral("/COMPRAS_MAR015Alicuota.TXT")), alicuotas);
}

TEST_F(EjecutableCompras, mes_cuyos_totales_cierran_termina_con_0) {
    // The demo's month with what it shows on purpose corrected: voucher 1290's total, the
    // CBCT A voucher (type "0R") and voucher 555, whose slot 3 after a slot at 0 is not
    // written (its total is then the parts the files carry).
    ado::sqlite::EjecutarGuion(
        base(), QStringLiteral("UPDATE LIBROIVACOMPRAS SET Liva_Total = 121 WHERE Numero = '00001290';"
                               "UPDATE LIBROIVACOMPRAS SET TC = 'FCC' WHERE TC = 'CBCT';"
                               "UPDATE LIBROIVACOMPRAS SET Liva_Total = 121 WHERE Numero = '00000555';"));
    const QString carpeta = salida(QStringLiteral("marzo"));
    const Corrida c = compras(QStringLiteral("2015-03"), carpeta);
    EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
    EXPECT_TRUE(c.errores.contains(
        QStringLiteral("Aviso al operador!!!: Se han generado satisfactoriamente los archivos en : ") + carpeta +
        QStringLiteral(" ")))
        << c.errores.toStdString();
    EXPECT_FALSE(c.errores.contains(QStringLiteral("Abrir documento: ")));
    EXPECT_EQ(leer(carpeta + QStringLiteral("/COMPRAS_MAR015.TXT")).size(), 9 * 327);
}

TEST_F(EjecutableCompras, mes_sin_compras_termina_con_1) {
    const Corrida c = compras(QStringLiteral("2015-06"), salida(QStringLiteral("junio")));
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.errores.contains(QStringLiteral("Aviso al operador!!!: NO HAY DATOS PARA LISTAR!!!")))
        << c.errores.toStdString();
}

TEST_F(EjecutableCompras, carpeta_inexistente_termina_con_1_sin_archivos) {
    const Corrida c = compras(QStringLiteral("2015-03"), dir.archivo(QStringLiteral("no/existe")));
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(
        c.errores.contains(QStringLiteral("Aviso al Operador: No se pueden grabar los archivos en la carpeta ")))
        << c.errores.toStdString();
}

TEST_F(EjecutableCompras, opciones_incompletas_terminan_con_2) {
    EXPECT_EQ(correr({parametros(), QStringLiteral("--compras"), QStringLiteral("2015-03")}).estado, 2);
    EXPECT_EQ(compras(QStringLiteral("2015-3"), salida(QStringLiteral("x"))).estado, 2);
    EXPECT_EQ(correr({parametros(), QStringLiteral("--compras")}).estado, 2);
    EXPECT_EQ(compras(QStringLiteral("2015-03"), salida(QStringLiteral("x")),
                      {QStringLiteral("--remitos"), QStringLiteral("2015-03")})
                  .estado,
              2);
}

}  // namespace
