// Reads repeated within one run: DatosTabla inside a LecturasRepetidas gives exactly
// what the statement gives (values, empty text, nothing, failures), runs each statement
// text once, and reads again after anything that may have changed the answer.
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include "ado/recordset.h"
#include "ado/registro_sentencias.h"
#include "data/global.h"
#include "data/lecturas_repetidas.h"
#include "tests/common/base_prueba.h"
#include "tests/common/guion.h"
#include "ui/operador_guionado.h"

namespace {

using prueba::Guion;

class LecturasRepetidasTest : public ::testing::Test {
  protected:
    LecturasRepetidasTest() {
        base.Ejecutar(
            QStringLiteral("CREATE TABLE PRUEBA (id INTEGER, nombre VARCHAR(50) COLLATE CI, nota VARCHAR(20));"
                           "INSERT INTO PRUEBA VALUES (12, 'O''Brien', 'uno');"
                           "INSERT INTO PRUEBA VALUES (5, '  juan  ', NULL);"
                           "INSERT INTO PRUEBA VALUES (7, 'ana', '');"));
        db().gLogErr = base.carpeta() + QStringLiteral("/errores.log");
        db().OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(db().gOpenFlag);
        ado::RegistroSentencias::Iniciar();
    }
    ~LecturasRepetidasTest() override { ado::RegistroSentencias::Detener(); }

    static DB_Dll& db() { return DBMain(); }
    static QStringList enviadas() { return ado::RegistroSentencias::Sentencias(); }
    // PRUEBA's column `campo` of the row whose nombre is `nombre` (trimmed), errors asked.
    static base::Variant Nota(const QString& nombre, const QString& campo = QStringLiteral("nota")) {
        return db().DatosTabla(QStringLiteral("PRUEBA"), nombre, campo, QStringLiteral("nombre"), 8, QString(), true,
                               false);
    }
    static QString Texto(const base::Variant& v) {
        if (v.isEmpty()) return QStringLiteral("<nada>");
        return QString::number(static_cast<int>(v.type())) + QLatin1Char(':') + v.toString();
    }

    prueba::BaseDePrueba base;
};

TEST_F(LecturasRepetidasTest, da_lo_mismo_que_la_sentencia_y_la_corre_una_vez) {
    // A value, NULL, empty text, no row, a value the literal builder quotes.
    const QStringList nombres = {QStringLiteral("ana"), QStringLiteral("juan"), QStringLiteral(" O'Brien "),
                                 QStringLiteral("nadie")};
    QStringList sinGuardar;
    for (const QString& n : nombres) sinGuardar << Texto(Nota(n)) << Texto(Nota(n, QStringLiteral("id")));
    const QStringList sentenciasSinGuardar = enviadas();
    ASSERT_EQ(sentenciasSinGuardar.size(), 8);

    ado::RegistroSentencias::Iniciar();
    {
        LecturasRepetidas lecturas(db());
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            QStringList guardadas;
            for (const QString& n : nombres) guardadas << Texto(Nota(n)) << Texto(Nota(n, QStringLiteral("id")));
            EXPECT_EQ(guardadas, sinGuardar) << vuelta;
        }
    }
    // Each text once (the same statement for two columns runs for each column), in the
    // order and with the texts of the run without kept answers.
    EXPECT_EQ(enviadas(), sentenciasSinGuardar);
    EXPECT_TRUE(Guion().mensajes().isEmpty());

    // Once the object is gone, every call runs its statement again.
    ado::RegistroSentencias::Iniciar();
    Nota(QStringLiteral("ana"));
    Nota(QStringLiteral("ana"));
    EXPECT_EQ(enviadas().size(), 2);
}

// Lookups that differ in one argument each are different reads, whichever was kept
// first: a kept answer is found only by the very arguments that read it.
TEST_F(LecturasRepetidasTest, cada_argumento_distingue_la_lectura) {
    struct Caso {
        const char* valor;
        const char* devuelto;
        const char* campo;
        int tipo;
        const char* condicion;
        bool trim;
    };
    const Caso casos[] = {
        {"juan", "id", "nombre", 8, "", true},              // 5
        {"juan", "id", "nombre", 8, "", false},             // no row: '  juan  ' untrimmed
        {"juan", "nombre", "nombre", 8, "", true},          // another column returned
        {"juan", "id", "nombre", 8, "id > 6", true},        // a condition excludes the row
        {"ana", "id", "nombre", 8, "", true},               // another value
        {"7", "nombre", "id", 3, "", true},                 // numeric
        {"7", "nombre", "id", 3, "nombre <> 'ana'", true},  // numeric with a condition
    };
    auto leer = [](const Caso& c) {
        return Texto(db().DatosTabla(QStringLiteral("PRUEBA"), QString::fromLatin1(c.valor),
                                     QString::fromLatin1(c.devuelto), QString::fromLatin1(c.campo), c.tipo,
                                     QString::fromLatin1(c.condicion), c.trim, false));
    };
    QStringList sinGuardar;
    for (const Caso& c : casos) sinGuardar << leer(c);
    for (int i = 1; i < sinGuardar.size(); ++i) EXPECT_NE(sinGuardar[i], sinGuardar[i - 1]) << i;

    LecturasRepetidas lecturas(db());
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        QStringList guardadas;
        for (const Caso& c : casos) guardadas << leer(c);
        EXPECT_EQ(guardadas, sinGuardar) << vuelta;
        // The other way round as well.
        guardadas.clear();
        for (auto c = std::rbegin(casos); c != std::rend(casos); ++c) guardadas.prepend(leer(*c));
        EXPECT_EQ(guardadas, sinGuardar) << vuelta;
    }
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

// After anything on the connection that may change what the read gives, the next call
// reads again and sees the change.
TEST_F(LecturasRepetidasTest, lee_de_nuevo_tras_un_cambio_en_la_conexion) {
    struct Caso {
        const char* nombre;
        std::function<void()> cambiar;
    };
    const Caso casos[] = {
        {"EjecutaConsultaSQL",
         [] { db().EjecutaConsultaSQL(QStringLiteral("UPDATE PRUEBA SET nota = 'cambio' WHERE id = 7")); }},
        {"Execute", [] { db().gCnn.Execute(QStringLiteral("UPDATE PRUEBA SET nota = 'cambio' WHERE id = 7")); }},
        {"transaccion",
         [] {
             db().gCnn.BeginTrans();
             db().gCnn.Execute(QStringLiteral("UPDATE PRUEBA SET nota = 'cambio' WHERE id = 7"));
             db().gCnn.CommitTrans();
         }},
        {"fila_editada",
         [] {
             ado::Recordset rs;
             rs.Open(QStringLiteral("SELECT * FROM PRUEBA WHERE id = 7"), db().gCnn, ado::adOpenKeyset,
                     ado::adLockOptimistic);
             rs.Fields(QStringLiteral("nota")).setValue(base::Variant(QStringLiteral("cambio")));
             rs.Update();
             rs.Close();
         }},
        {"recordset_que_escribe",
         [] {
             ado::Recordset rs;
             rs.Open(QStringLiteral("UPDATE PRUEBA SET nota = 'cambio' WHERE id = 7"), db().gCnn);
         }},
        {"conexion_reabierta",
         [this] {
             db().gCnn.Close();
             base.Ejecutar(QStringLiteral("UPDATE PRUEBA SET nota = 'cambio' WHERE id = 7;"));
             db().gCnn.Open();
         }},
    };
    for (const Caso& c : casos) {
        base.Ejecutar(QStringLiteral("UPDATE PRUEBA SET nota = '' WHERE id = 7;"));
        LecturasRepetidas lecturas(db());
        EXPECT_EQ(Texto(Nota(QStringLiteral("ana"))), QStringLiteral("8:")) << c.nombre;
        c.cambiar();
        EXPECT_EQ(Texto(Nota(QStringLiteral("ana"))), QStringLiteral("8:cambio")) << c.nombre;
        // and keeps the new answer
        ado::RegistroSentencias::Iniciar();
        EXPECT_EQ(Texto(Nota(QStringLiteral("ana"))), QStringLiteral("8:cambio")) << c.nombre;
        EXPECT_TRUE(enviadas().isEmpty()) << c.nombre;
    }
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

// A failure is never kept: each call runs the statement and reaches the dialogs again;
// a closed connection still gives nothing.
TEST_F(LecturasRepetidasTest, fallas_y_conexion_cerrada_no_se_guardan) {
    LecturasRepetidas lecturas(db());
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        Guion().respuestas << ui::vbOK << ui::vbAbort;
        const base::Variant r = db().DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("id"),
                                                QStringLiteral("id"), 3, QString(), true, false);
        EXPECT_TRUE(r.isEmpty());
        EXPECT_EQ(Guion().mensajes().size(), 2 * (vuelta + 1));
    }
    // A column the row does not have fails the same way each time.
    Guion().respuestas << ui::vbAbort << ui::vbAbort;
    EXPECT_TRUE(Nota(QStringLiteral("ana"), QStringLiteral("NO_HAY")).isEmpty());
    EXPECT_TRUE(Nota(QStringLiteral("ana"), QStringLiteral("NO_HAY")).isEmpty());
    EXPECT_EQ(Guion().mensajes().size(), 6);
    // The table created on the connection: the statement now answers.
    db().EjecutaConsultaSQL(QStringLiteral("CREATE TABLE NO_EXISTE (id INTEGER)"));
    db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
    EXPECT_EQ(db().DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("id"),
                              QStringLiteral("id"), 3, QString(), true, false)
                  .toString(),
              QStringLiteral("1"));

    EXPECT_EQ(Texto(Nota(QStringLiteral("ana"))), QStringLiteral("8:"));
    db().gOpenFlag = false;
    EXPECT_TRUE(Nota(QStringLiteral("ana")).isEmpty());
    db().gOpenFlag = true;
    EXPECT_EQ(Texto(Nota(QStringLiteral("ana"))), QStringLiteral("8:"));
}

// A second object made while the first lives leaves the first in charge: its end does
// not end the run's kept answers.
TEST_F(LecturasRepetidasTest, un_segundo_objeto_no_termina_el_primero) {
    LecturasRepetidas exterior(db());
    Nota(QStringLiteral("ana"));
    { LecturasRepetidas interior(db()); }
    Nota(QStringLiteral("ana"));
    EXPECT_EQ(enviadas().size(), 1);
}

}  // namespace
