// The catalogue of declared types reads a table's columns the first time they are asked
// for: only the tables a connection's statements name are read, each once, and a table
// whose columns could not be read is read again when next asked for.
#include <gtest/gtest.h>
#include <QStringList>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/sqlite/catalogo.h"
#include "tests/common/base_prueba.h"

namespace {

using ado::sqlite::Catalogo;
using ado::sqlite::ClaseFecha;

TEST(Catalogo, lee_cada_tabla_una_vez_y_solo_cuando_se_pregunta_por_sus_columnas) {
    Catalogo c;
    QStringList leidas;
    bool falla = true;  // the first reading of PEDIDOS fails half-way
    c.CargarColumnasCon([&](Catalogo& cat, const QString& tabla) {
        leidas << tabla;
        if (tabla.compare(QLatin1String("pedidos"), Qt::CaseInsensitive) == 0) {
            cat.AgregarColumna(tabla, QStringLiteral("NUMERO"), QStringLiteral("INTEGER"));
            if (falla) return false;
            cat.AgregarColumna(tabla, QStringLiteral("ALTA"), QStringLiteral("DATETIME"));
            return true;
        }
        cat.AgregarColumna(tabla, QStringLiteral("CODIGO"), QStringLiteral("TEXT"));
        cat.AgregarColumna(tabla, QStringLiteral("FECHA"), QStringLiteral("DATE"));
        return true;
    });
    c.AgregarTabla(QStringLiteral("Clientes"));
    c.AgregarTabla(QStringLiteral("Pedidos"));
    c.MarcarIso(QStringLiteral("Clientes"), QStringLiteral("fecha"));

    EXPECT_TRUE(c.EsTabla(QStringLiteral("CLIENTES")));
    EXPECT_FALSE(c.EsTabla(QStringLiteral("OTRA")));
    EXPECT_TRUE(leidas.isEmpty()) << "a name alone reads no columns";

    EXPECT_EQ(c.ColumnasDe(QStringLiteral("clientes")), (QStringList{"CODIGO", "FECHA"}));
    EXPECT_EQ(c.FechaDe(QStringLiteral("CLIENTES"), QStringLiteral("fecha")), ClaseFecha::Fecha);
    EXPECT_TRUE(c.EsIso(QStringLiteral("Clientes"), QStringLiteral("FECHA")));
    EXPECT_EQ(c.TipoDe(QStringLiteral("Clientes"), QStringLiteral("codigo")), QStringLiteral("TEXT"));
    EXPECT_EQ(leidas, QStringList{"clientes"});

    EXPECT_TRUE(c.ColumnasDe(QStringLiteral("Pedidos")).isEmpty()) << "nothing of a failed reading is kept";
    falla = false;
    EXPECT_EQ(c.ColumnasDe(QStringLiteral("Pedidos")), (QStringList{"NUMERO", "ALTA"}));
    EXPECT_EQ(c.FechaDe(QStringLiteral("Pedidos"), QStringLiteral("Alta")), ClaseFecha::FechaHora);
    EXPECT_EQ(leidas, (QStringList{"clientes", "Pedidos", "Pedidos"}));
    EXPECT_TRUE(c.ColumnasDe(QStringLiteral("OTRA")).isEmpty());
    EXPECT_EQ(leidas.size(), 3);

    c.Vaciar();
    EXPECT_FALSE(c.EsTabla(QStringLiteral("Clientes")));
}

// On the provider: a table created by another connection after this one read the names is
// found with its date column once the schema's change is seen, and a table's key serves
// an edited row though no statement read its columns before.
TEST(Catalogo, el_proveedor_lee_las_columnas_al_usarlas) {
    prueba::BaseDePrueba base;
    ado::Connection cn;
    cn.Open(base.cadena());
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"), cn);
    rs.Close();
    base.Ejecutar(
        QStringLiteral("CREATE TABLE NUEVA (ID INTEGER PRIMARY KEY, DIA DATETIME, NOTA TEXT);"
                       "INSERT INTO NUEVA (ID, DIA, NOTA) VALUES (1, '2015-03-31 10:00:00', 'a');"));
    rs.Open(QStringLiteral("SELECT NOTA FROM NUEVA WHERE DIA >= '20150331' AND DIA < '20150401'"), cn,
            ado::adOpenStatic, ado::adLockReadOnly, -1);
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(QStringLiteral("NOTA")).Value().toString(), QStringLiteral("a"));
    rs.Close();

    rs.Open(QStringLiteral("SELECT ID, NOTA FROM NUEVA"), cn, ado::adOpenKeyset, ado::adLockOptimistic, -1);
    rs.Fields(QStringLiteral("NOTA")).setValue(base::Variant(QStringLiteral("b")));
    rs.Update();
    rs.Close();
    rs.Open(QStringLiteral("SELECT NOTA FROM NUEVA WHERE ID = 1"), cn);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("b"));
}

}  // namespace
