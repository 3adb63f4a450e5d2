// The shared article rules on a real SQLite company database opened on a data-access
// object of the test's own (not the program-wide one): the next identifier and the
// shortage report. The stock levels are tested through the grid window's colours.
#include <gtest/gtest.h>
#include "ado/recordset.h"
#include "ado/sqlite/base_sqlite.h"
#include "articles/core/articulos.h"
#include "base/reloj.h"
#include "data/db_dll.h"
#include "tests/common/base_prueba.h"

namespace {

class NucleoArticulos : public ::testing::Test {
  protected:
    NucleoArticulos() {
        db.gLogErr = base.carpeta() + QStringLiteral("/errores.log");
        db.OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(db.gOpenFlag);
    }
    prueba::BaseDePrueba base{"articulos.sql"};
    DB_Dll db;
};

// Only right-aligned numeric identifiers count: "XK-900" is typed, not generated.
TEST_F(NucleoArticulos, ElSiguienteIdentificadorSigueAlMayorNumerico) {
    EXPECT_EQ(articulos::SiguienteIdArticulo(db), QStringLiteral("124"));
}

// An empty master (the greatest identifier is Null) starts at 1, not at an error.
TEST_F(NucleoArticulos, SinArticulosElPrimeroEsUno) {
    base.Ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
    EXPECT_EQ(articulos::SiguienteIdArticulo(db), QStringLiteral("1"));
}

TEST_F(NucleoArticulos, ElFaltanteGuardaFechaIdentificadorAlineadoYUsuario) {
    base::Reloj::Fijar(QDateTime(QDate(2015, 3, 31), QTime(10, 5)));
    db.gUsuario = QStringLiteral("ana");
    articulos::InformarFaltante(db, QStringLiteral("77"), QStringLiteral("AZUCAR 1KG"));
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT IdArticulo, Descripcion, Usuario, FechaHora FROM V_MV_FALTANTES"), rs);
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("                       77"));
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("AZUCAR 1KG"));
    EXPECT_EQ(rs.Fields(2).Value().toString(), QStringLiteral("ana"));
    EXPECT_EQ(rs.Fields(3).Value().toDate(), QDateTime(QDate(2015, 3, 31), QTime(10, 5)));
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    db.CierraRecordset(rs);
}

}  // namespace
