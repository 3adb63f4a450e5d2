// Forward-only, read-only recordsets on PostgreSQL, which the provider reads through a
// cursor of the server's in batches: every row in order across the batches, two open at
// once, other statements and transactions between the reads, early closes that leave no
// cursor behind, failures with the same errors as a statement read whole, and the
// statements that are not read so.
#include <gtest/gtest.h>
#include <QStringList>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/registro_sentencias.h"
#include "base/error.h"
#include "base/variant.h"
#include "tests/common/primer_valor.h"
#include "tests/servidor/servidor_pg.h"

namespace {

constexpr int kFilas = 10000;  // several batches

const QString kEnOrden = QStringLiteral("SELECT n, texto FROM numeros ORDER BY n");

class LecturaEnLotes : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIERE_SERVIDOR_PG();
        base_ = std::make_unique<prueba::BasePg>(std::initializer_list<const char*>{}, false, false);
        base_->Ejecutar(QStringLiteral("CREATE TABLE numeros AS SELECT n, 'fila ' || n AS texto "
                                       "FROM generate_series(1, %1) AS n")
                            .arg(kFilas));
        cn_.Open(base_->cadena());
    }

    void abrir(ado::Recordset& rs, const QString& sql) {
        rs.Open(sql, cn_, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
    }

    // The cursors the server holds for this session.
    int cursoresAbiertos() {
        return prueba::PrimerValor(cn_, QStringLiteral("SELECT COUNT(*) FROM pg_cursors")).toInt();
    }

    std::unique_ptr<prueba::BasePg> base_;
    ado::Connection cn_;
};

// Reads `cuantas` rows (all when -1) and checks each is the next of `primera` going by `paso`.
void leerEnOrden(ado::Recordset& rs, int primera, int paso, int cuantas = -1) {
    int esperada = primera;
    for (int k = 0; cuantas < 0 || k < cuantas; ++k) {
        if (cuantas < 0 && rs.EOF_()) break;
        ASSERT_FALSE(rs.EOF_()) << "fila " << esperada;
        ASSERT_EQ(rs.Fields(0).Value().toString().toInt(), esperada);
        ASSERT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("fila %1").arg(esperada));
        esperada += paso;
        rs.MoveNext();
    }
}

TEST_F(LecturaEnLotes, leida_hasta_el_fin_da_cada_fila_en_orden_y_anota_solo_la_sentencia) {
    ado::RegistroSentencias::Iniciar();
    ado::Recordset rs;
    abrir(rs, kEnOrden);
    leerEnOrden(rs, 1, 1, 5000);
    const QStringList anotadas = ado::RegistroSentencias::Sentencias();
    ado::RegistroSentencias::Detener();
    EXPECT_EQ(anotadas, QStringList{kEnOrden});
    EXPECT_EQ(rs.Fields(0).Name().toStdString(), "n");
    EXPECT_EQ(cursoresAbiertos(), 1) << "the rows wait at the server";
    leerEnOrden(rs, 5001, 1);
    EXPECT_TRUE(rs.EOF_());
    rs.Close();
    EXPECT_EQ(cursoresAbiertos(), 0);
}

TEST_F(LecturaEnLotes, dos_abiertas_a_la_vez_se_leen_alternadas) {
    ado::Recordset subiendo, bajando;
    abrir(subiendo, kEnOrden);
    abrir(bajando, QStringLiteral("SELECT n, texto FROM numeros ORDER BY n DESC"));
    for (int k = 0; k < kFilas; ++k) {
        ASSERT_FALSE(subiendo.EOF_());
        ASSERT_FALSE(bajando.EOF_());
        ASSERT_EQ(subiendo.Fields(0).Value().toString().toInt(), k + 1);
        ASSERT_EQ(bajando.Fields(0).Value().toString().toInt(), kFilas - k);
        subiendo.MoveNext();
        bajando.MoveNext();
    }
    EXPECT_TRUE(subiendo.EOF_());
    EXPECT_TRUE(bajando.EOF_());
}

// The export's way: one row of each book's statement, then the recordset closed. The
// cursors left are closed as the next ones open: the session does not pile them up.
TEST_F(LecturaEnLotes, cerrar_antes_del_fin_no_deja_cursores_y_la_conexion_sigue) {
    for (int k = 0; k < 30; ++k) {
        ado::Recordset rs;
        abrir(rs, QStringLiteral("SELECT n, texto FROM numeros WHERE n > %1 ORDER BY n").arg(k * 100));
        leerEnOrden(rs, k * 100 + 1, 1, 1);
        rs.Close();
    }
    EXPECT_LE(cursoresAbiertos(), 1);
    // one read past its first batches, closed early
    ado::Recordset rs;
    abrir(rs, kEnOrden);
    leerEnOrden(rs, 1, 1, 3000);
    rs.Close();
    EXPECT_LE(cursoresAbiertos(), 1);
    cn_.Execute(QStringLiteral("INSERT INTO numeros (n, texto) VALUES (0, 'cero')"));
    cn_.BeginTrans();
    cn_.Execute(QStringLiteral("DELETE FROM numeros WHERE n = 0"));
    cn_.CommitTrans();
    EXPECT_EQ(prueba::PrimerValor(cn_, QStringLiteral("SELECT COUNT(*) FROM numeros")).toInt(), kFilas);
}

// The rows are those of the moment the recordset opened, whatever the caller writes or
// its transactions do while it is read.
TEST_F(LecturaEnLotes, una_transaccion_del_llamador_entre_lecturas_no_cambia_las_filas) {
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar ? "confirmada" : "deshecha");
        ado::Recordset rs;
        abrir(rs, kEnOrden);
        leerEnOrden(rs, 1, 1, 100);
        cn_.BeginTrans();
        cn_.Execute(QStringLiteral("INSERT INTO numeros (n, texto) VALUES (%1, 'nueva')").arg(kFilas + 1));
        cn_.Execute(QStringLiteral("DELETE FROM numeros WHERE n = 5000"));
        leerEnOrden(rs, 101, 1, 2000);  // across batches within the transaction
        if (confirmar)
            cn_.CommitTrans();
        else
            cn_.RollbackTrans();
        leerEnOrden(rs, 2101, 1);
        EXPECT_TRUE(rs.EOF_());
        const int filas = prueba::PrimerValor(cn_, QStringLiteral("SELECT COUNT(*) FROM numeros")).toInt();
        EXPECT_EQ(filas, kFilas);  // one more and one less, or neither
        if (confirmar) {
            cn_.Execute(QStringLiteral("DELETE FROM numeros WHERE n = %1").arg(kFilas + 1));
            cn_.Execute(QStringLiteral("INSERT INTO numeros (n, texto) VALUES (5000, 'fila 5000')"));
        }
    }
}

// A statement that fails while its rows are produced fails at the opening, with the
// errors of the same statement read whole, and the connection goes on as before.
TEST_F(LecturaEnLotes, una_falla_llega_con_los_errores_de_la_lectura_entera) {
    const QString sentencias[] = {
        QStringLiteral("SELECT n, 1 / (n - 5000) FROM numeros ORDER BY n"),  // row 5000, in a later batch
        QStringLiteral("SELECT * FROM no_existe"),
        QStringLiteral("SELECT n FROM numeros WHERE texto = 1"),
    };
    for (const QString& sql : sentencias) {
        SCOPED_TRACE(sql.toStdString());
        ado::Recordset entera;
        long numero = 0;
        try {
            entera.Open(sql, cn_, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
            FAIL() << "no falló leída entera";
        } catch (const base::Error& e) {
            numero = e.Number;
        }
        ASSERT_GE(cn_.errors().Count(), 1);
        const ado::Error esperado = cn_.errors().Item(0);
        const long registros = cn_.errors().Count();

        ado::Recordset rs;
        try {
            abrir(rs, sql);
            while (!rs.EOF_()) rs.MoveNext();
            FAIL() << "no falló en lotes";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.Number, numero);
        }
        ASSERT_EQ(cn_.errors().Count(), registros);
        EXPECT_EQ(cn_.errors().Item(0).SQLState, esperado.SQLState);
        EXPECT_EQ(cn_.errors().Item(0).NativeError, esperado.NativeError);
        EXPECT_EQ(cn_.errors().Item(0).Description.toStdString(), esperado.Description.toStdString());

        ado::Recordset despues;
        abrir(despues, kEnOrden);
        leerEnOrden(despues, 1, 1, 10);
        EXPECT_EQ(
            prueba::PrimerValor(
                cn_, QStringLiteral("SELECT CASE WHEN now() = statement_timestamp() THEN 'fuera' ELSE 'dentro' END"))
                .toStdString(),
            "fuera")
            << "la sesión quedó dentro de una transacción";
    }
}

// The server ends the session between two batches: the reading fails as a lost
// connection, which the suite's code answers by reconnecting.
TEST_F(LecturaEnLotes, la_conexion_perdida_entre_lotes_llega_como_tal) {
    const QString pid = prueba::PrimerValor(cn_, QStringLiteral("SELECT pg_backend_pid()"));
    ado::Recordset rs;
    abrir(rs, kEnOrden);
    leerEnOrden(rs, 1, 1, 10);
    base_->Ejecutar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    try {
        leerEnOrden(rs, 11, 1);
        FAIL() << "leyó todo sin la conexión";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, ado::E_FAIL);
    }
    ASSERT_GE(cn_.errors().Count(), 1);
    const QString estado = cn_.errors().Item(0).SQLState;
    EXPECT_TRUE(estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P0")))
        << cn_.errors().Item(0).SQLState.toStdString() << " " << cn_.errors().Item(0).Description.toStdString();
}

// What is not a plain reading runs as it always did: writes, SELECT INTO, rows locked
// for update, and a second statement refused before anything runs.
TEST_F(LecturaEnLotes, lo_que_no_es_una_lectura_corre_como_siempre) {
    struct Caso {
        const char* sentencia;
        bool abierto;
        const char* comprobacion;
        const char* esperado;
    };
    const Caso casos[] = {
        {"INSERT INTO numeros (n, texto) VALUES (-1, 'menos uno')", false, "SELECT COUNT(*) FROM numeros WHERE n = -1",
         "1"},
        {"SELECT n, texto INTO copia FROM numeros WHERE n BETWEEN 1 AND 10", false, "SELECT COUNT(*) FROM copia", "10"},
        {"SELECT n FROM numeros WHERE n = -1 FOR UPDATE", true, "SELECT COUNT(*) FROM numeros", "10001"},
        {"UPDATE numeros SET texto = 'cambiada' WHERE n = -1", false, "SELECT texto FROM numeros WHERE n = -1",
         "cambiada"},
        {"DELETE FROM numeros WHERE n = -1", false, "SELECT COUNT(*) FROM numeros", "10000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia);
        ado::Recordset rs;
        abrir(rs, QString::fromUtf8(c.sentencia));
        EXPECT_EQ(rs.State() == ado::adStateOpen, c.abierto);
        EXPECT_EQ(prueba::PrimerValor(cn_, QString::fromUtf8(c.comprobacion)).toStdString(), c.esperado);
    }
    ado::Recordset rs;
    EXPECT_THROW(abrir(rs, QStringLiteral("SELECT n FROM numeros; DELETE FROM numeros")), base::Error);
    EXPECT_EQ(cn_.errors().Item(0).SQLState.toStdString(), "42601");
    EXPECT_EQ(prueba::PrimerValor(cn_, QStringLiteral("SELECT COUNT(*) FROM numeros")).toInt(), kFilas);
}

}  // namespace
