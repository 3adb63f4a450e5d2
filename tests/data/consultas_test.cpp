// Queries of DB_Dll on a real SQLite company database: the exact texts of DatosTabla,
// ExisteEnTabla, ExisteEnTablaST and BuscaMaximo (with the V_MA_ARTICULOS rule), the
// "@Admin_" rewriting of EjecutaConsultaSQL and its failure rules, the Oracle route
// (translation opened but not stored back; the batch runner), schema inspection,
// AddField and GrabaAuxErr.
#include <gtest/gtest.h>
#include <functional>
#include "tests/common/guion.h"
#include "tests/common/impresion.h"
#include "ado/registro_sentencias.h"
#include "base/entorno.h"
#include "base/reloj.h"
#include "data/global.h"
#include "tests/common/base_prueba.h"
#include "ui/operador_guionado.h"

// Reaches the class's private batch runner.
struct AccesoPruebaDB_Dll {
    // Forwards to DB_Dll's private batch runner. The batch text and the row counter are passed by
    // reference, so a test can see the batch consumed and the affected rows added up.
    static void EjecutaLoteOracle(DB_Dll& db, QString& lote, long& registros) { db.EjecutaLoteOracle(lote, registros); }
    // Forwards to the private filter that returns the text to run, or an empty text for a
    // statement it drops. For a dropped statement the argument is emptied as well.
    static QString DescartaSentencia(DB_Dll& db, QString& s) { return db.DescartaSentencia(s); }
};

namespace {

using prueba::Guion;

// Each test gets a fresh company database holding PRUEBA (three rows) and the empty VACIA. The
// main DB_Dll connection is opened on it and the statement recorder is started, so enviadas()
// holds only what the test itself sent.
class Consultas : public ::testing::Test {
  protected:
    Consultas() : base({}, true) {
        // The rows cover the edge cases: a name with an apostrophe, a name with spaces around it
        // and a lowercase name. The ids 12, 5 and 7 make MAX, MIN and the filtered lookups give
        // distinct answers.
        base.Ejecutar(
            QStringLiteral("CREATE TABLE PRUEBA (id INTEGER, nombre VARCHAR(50) COLLATE CI, activo INTEGER);"
                           "INSERT INTO PRUEBA VALUES (12, 'O''Brien', 1);"
                           "INSERT INTO PRUEBA VALUES (5, '  juan  ', 0);"
                           "INSERT INTO PRUEBA VALUES (7, 'ana', 1);"
                           "CREATE TABLE VACIA (id INTEGER);"));
        // Points gLogErr at a file inside the test folder before the connection is opened.
        db().gLogErr = base.carpeta() + QStringLiteral("/errores.log");
        // Opens with a client-side cursor. The next line expects gOpenFlag to be set when the open
        // succeeds.
        db().OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(db().gOpenFlag);
        // Recording starts after the open, so the statements of the open itself never appear in
        // enviadas().
        ado::RegistroSentencias::Iniciar();
    }
    // Stops the recorder so the next test starts from an empty list.
    ~Consultas() override { ado::RegistroSentencias::Detener(); }

    // db() is the shared main instance. Tests change its fields directly: gOpenFlag, gEsAdmin,
    // gDBName and gProveedor.
    DB_Dll& db() { return DBMain(); }
    // A company database whose file name holds "oracle": its connection string takes
    // the Oracle route while the embedded provider runs it.
    QString BaseOracle(const QString& nombre, const QString& sql = QString()) {
        // Only the file's name decides the Oracle route, not the file's contents.
        const QString archivo = base.carpeta() + QLatin1Char('/') + nombre;
        // The company schema is created first, so the optional script can add tables on top of it.
        esquema::CrearBase(archivo, false);
        // The extra script runs only when it is given. The batch tests use it to add table T.
        if (!sql.isEmpty()) ado::sqlite::EjecutarGuion(archivo, sql);
        return archivo;
    }
    // Returns the statements recorded since the last Iniciar, in the order they were sent.
    QStringList enviadas() const { return ado::RegistroSentencias::Sentencias(); }
    // One column of one row, read directly.
    base::Variant Leer(const QString& sql) {
        // Goes straight through gCnn and bypasses DB_Dll's query methods, so the check itself is
        // not rewritten.
        ado::Recordset rs = db().gCnn.Execute(sql);
        // Returns an empty Variant when there is no row, so a caller can read a count without
        // checking EOF.
        return rs.EOF_() ? base::Variant() : rs.Fields(0).Value();
    }

    prueba::BaseDePrueba base;
};

// One DatosTabla case has these parts: the value looked up, the column searched, the type code, an
// extra condition and the trim flag. It also holds the exact SQL expected and the expected text of
// the result, which is "" when nothing matches.
struct CasoDatos {
    const char* valor;
    const char* campo;
    base::Variant tipo;
    const char* condicion;
    bool usaTrim;
    const char* sql;
    const char* resultado;
};

TEST_F(Consultas, DatosTabla_texto_exacto_y_valor_por_tipo) {
    // The type code picks the form of the WHERE clause. With 8, the value is quoted, its
    // apostrophes are doubled ('O''Brien') and its spaces are trimmed; the column is wrapped in
    // LTRIM(RTRIM()) only when usaTrim is set. The numeric codes 3 and 4, the text "5" and an
    // empty Variant all write "id = n" using the leading digits of the value, so "12abc" gives 12
    // and "abc" gives 0. A condition is appended after " AND ".
    const CasoDatos casos[] = {
        {"ana", "nombre", 8, "", true, "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana' ",
         "7"},
        {" juan ", "nombre", 8, "", true,
         "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='juan' ", "5"},
        {"O'Brien", "nombre", 8, "", false, "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE nombre ='O''Brien' ", "12"},
        {"nadie", "nombre", 8, "", true,
         "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='nadie' ", ""},
        {"12abc", "id", 3, "activo=1", true, "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE id = 12 AND activo=1",
         "12"},
        {"12abc", "id", QStringLiteral("5"), "activo=0", true,
         "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE id = 12 AND activo=0", ""},
        {"abc", "id", 4, "", true, "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE id = 0", ""},
        {"5", "id", base::Variant(), "", true, "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE id = 5", "5"},
    };
    // The recorder restarts for each case, so value(0) is that case's statement.
    for (const auto& c : casos) {
        ado::RegistroSentencias::Iniciar();
        // Returns column "id" of the first matching row. The last argument is false, so every
        // failure goes to the dialogs.
        const base::Variant r =
            db().DatosTabla(QStringLiteral("PRUEBA"), QString::fromLatin1(c.valor), QStringLiteral("id"),
                            QString::fromLatin1(c.campo), c.tipo, QString::fromLatin1(c.condicion), c.usaTrim, false);
        EXPECT_EQ(enviadas().value(0), QString::fromLatin1(c.sql)) << c.valor;
        // Numeric ids still come back as String, and a missing row gives "" rather than an empty
        // Variant.
        EXPECT_EQ(r.type(), base::Variant::Type::String) << c.valor;
        EXPECT_EQ(r.toString(), QString::fromLatin1(c.resultado)) << c.valor;
    }
    // None of the eight cases opens a dialog.
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Consultas, DatosTabla_del_administrador_en_ta_usuarios) {
    // The company schema's ta_usuarios holds the user ana, whose Administrador column reads 1.
    const base::Variant r =
        db().DatosTabla(QStringLiteral("ta_usuarios"), QStringLiteral("ana"), QStringLiteral("Administrador"),
                        QStringLiteral("nombre"), 8, QString(), true, false);
    // Exactly one statement is sent, with the table name exactly as it was given.
    EXPECT_EQ(enviadas(), QStringList{QStringLiteral(
                              "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana' ")});
    EXPECT_EQ(r.toString(), QStringLiteral("1"));
}

TEST_F(Consultas, DatosTabla_sin_conexion_abierta_no_devuelve_nada) {
    // With gOpenFlag cleared, nothing is queried. The result is an empty Variant, unlike the ""
    // returned for a missing row.
    db().gOpenFlag = false;
    const base::Variant r = db().DatosTabla(QStringLiteral("PRUEBA"), QStringLiteral("ana"), QStringLiteral("id"),
                                            QStringLiteral("nombre"), 8, QString(), true, false);
    EXPECT_TRUE(r.isEmpty());
}

TEST_F(Consultas, DatosTabla_tabla_desconocida_llega_a_los_dialogos) {
    // AbrirRecordset reports the failure (OK leaves it); reading the closed recordset is
    // then DatosTabla's own failure: Abort, Retry, Ignore titled "Aviso al Operador".
    Guion().respuestas << ui::vbOK << ui::vbAbort;
    // Two answers are queued. OK dismisses the AbrirRecordset report, then Abort leaves
    // DatosTabla's own retry dialog.
    const base::Variant r = db().DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("id"),
                                            QStringLiteral("id"), 3, QString(), true, false);
    EXPECT_TRUE(r.isEmpty());
    const auto m = Guion().mensajes();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].titulo.endsWith(QStringLiteral(" - AbrirRecordset Aviso al operador!!! ")));
    EXPECT_TRUE(m[0].texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (-2147217865) ")));
    EXPECT_EQ(m[1].titulo, QStringLiteral("Aviso al Operador"));
    // The style is the button-set flag plus the icon flag.
    EXPECT_EQ(m[1].estilo, ui::vbAbortRetryIgnore + ui::vbCritical);

    // Ignoring errors: the first failure of DatosTabla itself returns empty text.
    Guion().respuestas << ui::vbOK;
    // With the last argument true, only the AbrirRecordset report appears. The result is then an
    // empty String, not an empty Variant.
    const base::Variant ignorado =
        db().DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("id"), QStringLiteral("id"), 3,
                        QString(), true, true);
    EXPECT_EQ(ignorado.type(), base::Variant::Type::String);
    EXPECT_EQ(ignorado.toString(), QString());
    // The count covers both calls: two messages from the first and one from the second.
    EXPECT_EQ(Guion().mensajes().size(), 3);
}

// One existence case: the value, the type code, the condition, the exact SQL expected and the
// expected answer.
struct CasoExiste {
    const char* valor;
    base::Variant tipo;
    const char* condicion;
    const char* sql;
    bool existe;
};

// A table or key column that is not a name never becomes part of a statement: nothing
// reaches the server, the rows stay, and the operator reads why (Abort leaves).
TEST_F(Consultas, nombres_que_no_son_nombres_no_llegan_al_servidor) {
    // Each case pairs the name of an entry point with a call that passes it a text that is not a
    // plain name.
    struct Caso {
        const char* puerta;
        std::function<void()> llamar;
    };
    // A column text that would add an always-true test and a DELETE if it were pasted into the
    // WHERE clause.
    const QString columnaMala = QStringLiteral("nombre ='x' OR 1=1; DELETE FROM PRUEBA --");
    // A table text that would chain a second statement after the table name.
    const QString tablaMala = QStringLiteral("PRUEBA; DELETE FROM PRUEBA");
    const Caso casos[] = {
        {"DatosTabla_columna",
         [&] {
             db().DatosTabla(QStringLiteral("PRUEBA"), QStringLiteral("x"), QStringLiteral("id"), columnaMala, 8,
                             QString(), true, false);
         }},
        {"DatosTabla_tabla",
         [&] {
             db().DatosTabla(tablaMala, QStringLiteral("x"), QStringLiteral("id"), QStringLiteral("nombre"), 8,
                             QString(), true, false);
         }},
        {"ExisteEnTabla_columna",
         [&] { db().ExisteEnTabla(QStringLiteral("PRUEBA"), QStringLiteral("x"), columnaMala, nullptr, 8); }},
        {"ExisteEnTabla_tabla",
         [&] { db().ExisteEnTabla(tablaMala, QStringLiteral("x"), QStringLiteral("nombre"), nullptr, 8); }},
        {"ExisteEnTablaST_columna",
         [&] { db().ExisteEnTablaST(QStringLiteral("PRUEBA"), QStringLiteral("x"), columnaMala, nullptr, 8); }},
    };
    // For each case, the recorder restarts and four Abort answers are queued. Every dialog the
    // entry point raises is then answered, and the call returns.
    for (const Caso& c : casos) {
        ado::RegistroSentencias::Iniciar();
        Guion().respuestas.clear();
        for (int i = 0; i < 4; ++i) Guion().respuestas << ui::vbAbort;
        c.llamar();
        // No recorded statement may contain DELETE, whichever entry point was used.
        EXPECT_TRUE(enviadas().filter(QStringLiteral("DELETE")).isEmpty())
            << c.puerta << ": " << enviadas().join(" | ").toStdString();
        const auto m = Guion().mensajes();
        ASSERT_FALSE(m.isEmpty()) << c.puerta;
        // The first message must tell the operator that the text is not a name.
        EXPECT_TRUE(m[0].texto.contains(QStringLiteral("no es un nombre de")))
            << c.puerta << ": " << m[0].texto.toStdString();
        // Clears the call log, so the next case's mensajes() starts empty.
        Guion().llamadas.clear();
    }
    // After all five cases, the three seeded rows must still be there.
    ado::Recordset rs;
    db().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM PRUEBA"), rs);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("3"));
}

TEST_F(Consultas, ExisteEnTabla_textos_exactos_y_resultado) {
    // Text types trim the value and wrap the column, with two spaces after TOP 1. Numeric or empty
    // types write "nombre = 7" from the leading digits, and no name equals 7, so the answer is
    // false. A condition replaces the value test. A condition that already holds WHERE is appended
    // as it stands, which lets the caller add an alias such as p2.
    const CasoExiste casos[] = {
        {" ana ", 8, "", "SELECT TOP 1  * FROM PRUEBA with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'", true},
        {"O'Brien", 8, "", "SELECT TOP 1  * FROM PRUEBA with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='O''Brien'", true},
        {"pepe", 8, "", "SELECT TOP 1  * FROM PRUEBA with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='pepe'", false},
        {"7x", 3, "", "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE nombre = 7", false},
        {"7", base::Variant(), "", "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE nombre = 7", false},
        {"x", 8, "activo=0", "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE activo=0", true},
        {"x", 8, "p2 WHERE p2.activo=9", "SELECT TOP 1 * FROM PRUEBA with(nolock)  p2 WHERE p2.activo=9", false},
    };
    // Each case restarts the recorder and compares the first statement exactly.
    for (const auto& c : casos) {
        ado::RegistroSentencias::Iniciar();
        const bool r =
            db().ExisteEnTabla(QStringLiteral("PRUEBA"), QString::fromLatin1(c.valor), QStringLiteral("nombre"),
                               nullptr, c.tipo, QString::fromLatin1(c.condicion), true);
        EXPECT_EQ(enviadas().value(0), QString::fromLatin1(c.sql)) << c.valor;
        EXPECT_EQ(r, c.existe) << c.valor;
    }
    // No case raises a dialog, not even a miss.
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Consultas, ExisteEnTabla_con_recordset_lo_deja_en_la_fila_encontrada) {
    ado::Recordset rs;
    // When a recordset is passed, it is left open on the row that was found.
    EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("PRUEBA"), QStringLiteral("12"), QStringLiteral("id"), &rs, 3));
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields(QStringLiteral("nombre")).Value().toString(), QStringLiteral("O'Brien"));
    // Opened again (closed first) for the next question.
    EXPECT_FALSE(db().ExisteEnTabla(QStringLiteral("PRUEBA"), QStringLiteral("99"), QStringLiteral("id"), &rs, 3));
    // A miss still leaves the recordset open, positioned at EOF.
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_TRUE(rs.EOF_());
}

TEST_F(Consultas, ExisteEnTabla_pasa_por_los_sinonimos_y_la_falla_pregunta) {
    // With gEsAdmin false, MA_CUENTAS is sent as SS_MA_CUENTAS. A miss returns false with no
    // dialog.
    db().gEsAdmin = false;
    EXPECT_FALSE(
        db().ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.1"), QStringLiteral("CODIGO"), nullptr, 8));
    EXPECT_EQ(enviadas().value(0),
              QStringLiteral("SELECT TOP 1  * FROM SS_MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='1.1'"));

    // Retry sends the same statement again; Abort gives up and returns false.
    Guion().respuestas << ui::vbRetry << ui::vbAbort;
    ado::RegistroSentencias::Iniciar();
    EXPECT_FALSE(
        db().ExisteEnTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("id"), nullptr, 3));
    EXPECT_EQ(enviadas().size(), 2);  // retried once, then abandoned
    // One dialog is raised per failed attempt, so two attempts give two dialogs.
    ASSERT_EQ(Guion().mensajes().size(), 2);
    EXPECT_EQ(Guion().mensajes()[0].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_TRUE(Guion().mensajes()[0].texto.contains(QStringLiteral("NO_EXISTE")));
}

TEST_F(Consultas, ExisteEnTablaST_textos_sin_recorte_ni_sinonimos) {
    // ExisteEnTablaST never trims and never uses TOP. It writes three spaces before WHERE and,
    // even for a non-admin user, keeps MA_CUENTAS as it is.
    db().gEsAdmin = false;
    const CasoExiste casos[] = {
        {"ana", 8, "", "SELECT * FROM PRUEBA with(nolock)   WHERE nombre ='ana'", true},
        {"O'Brien", 8, "", "SELECT * FROM PRUEBA with(nolock)   WHERE nombre ='O''Brien'", true},
        {"12", 3, "", "SELECT * FROM PRUEBA with(nolock)   WHERE nombre = 12", false},
        {"x", 8, "activo=1", "SELECT * FROM PRUEBA with(nolock)   WHERE activo=1", true},
        {"x", 8, "p WHERE p.id=5", "SELECT * FROM PRUEBA with(nolock)   p WHERE p.id=5", true},
    };
    // The same loop as for ExisteEnTabla, using the ST forms of the text.
    for (const auto& c : casos) {
        ado::RegistroSentencias::Iniciar();
        const bool r =
            db().ExisteEnTablaST(QStringLiteral("PRUEBA"), QString::fromLatin1(c.valor), QStringLiteral("nombre"),
                                 nullptr, c.tipo, QString::fromLatin1(c.condicion), true);
        EXPECT_EQ(enviadas().value(0), QString::fromLatin1(c.sql)) << c.valor;
        EXPECT_EQ(r, c.existe) << c.valor;
    }
    ado::RegistroSentencias::Iniciar();
    db().ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral("1"), QStringLiteral("CODIGO"), nullptr, 8);
    EXPECT_EQ(enviadas().value(0), QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE CODIGO ='1'"));
}

TEST_F(Consultas, BuscaMaximo_texto_resultado_y_tabla_vacia) {
    // The condition is trimmed before it is appended after WHERE.
    const base::Variant mayor =
        db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("id"), base::Variant(), QStringLiteral(" activo=1 "));
    EXPECT_EQ(enviadas(), QStringList{QStringLiteral("SELECT MAX(id) AS MAYOR FROM PRUEBA WHERE activo=1")});
    // A numeric MAX comes back as Double.
    EXPECT_EQ(mayor.type(), base::Variant::Type::Double);
    EXPECT_EQ(mayor.toDouble(), 12.0);

    // MAX over a text column returns the text. Among the seeded names, "O'Brien" sorts highest.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("nombre"), 7).toString(),
              QStringLiteral("O'Brien"));
    // MAX over an empty table gives an empty Variant.
    EXPECT_TRUE(db().BuscaMaximo(QStringLiteral("VACIA"), QStringLiteral("id")).isEmpty());
    // A blank condition is no condition.
    ado::RegistroSentencias::Iniciar();
    // A condition of spaces only leaves out WHERE altogether.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("id"), base::Variant(), QStringLiteral("  "))
                  .toDouble(),
              12.0);
    EXPECT_EQ(enviadas(), QStringList{QStringLiteral("SELECT MAX(id) AS MAYOR FROM PRUEBA")});
}

TEST_F(Consultas, BuscaMaximo_de_articulos_deja_afuera_los_codigos_que_empiezan_con_cero) {
    // Codes are padded to 25 characters with leading spaces. As text, the unpadded "0999"
    // therefore sorts above the padded "120" and "77".
    const auto codigo = [](const char* c) { return QString::fromLatin1(c).rightJustified(25, QLatin1Char(' ')); };
    base.Ejecutar(
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion) VALUES ('%1','a'),('%2','b'),('%3','c');")
            .arg(QStringLiteral("0999"), codigo("120"), codigo("77")));
    // The first MAX returns "0999", which starts with zero once trimmed. A second query then
    // leaves such codes out and returns the padded "120", which is read as 120.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("idarticulo")).toDouble(), 120.0);
    EXPECT_EQ(enviadas(), (QStringList{QStringLiteral("SELECT MAX(idarticulo) AS MAYOR FROM V_MA_ARTICULOS"),
                                       QStringLiteral("SELECT MAX(idarticulo) AS MAYOR FROM V_MA_ARTICULOS WHERE "
                                                      "substring(ltrim(idarticulo),1,1)<>'0'")}));

    ado::RegistroSentencias::Iniciar();
    // The lowercase table name still triggers the rule. The caller's condition is joined to the
    // extra test with " and ". It excludes "b", whose code is 120, so the answer is 77.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("v_ma_articulos"), QStringLiteral("idarticulo"), base::Variant(),
                               QStringLiteral("Descripcion <> 'b'"))
                  .toDouble(),
              77.0);
    // value(1) is the second query, which is sent after the first returned "0999".
    EXPECT_EQ(enviadas().value(1),
              QStringLiteral("SELECT MAX(idarticulo) AS MAYOR FROM v_ma_articulos WHERE Descripcion <> 'b' "
                             "and substring(ltrim(idarticulo),1,1)<>'0'"));
}

TEST_F(Consultas, BuscaMinimo_y_BuscaUltimoCodigo) {
    // BuscaMinimo writes with(nolock) and the alias MENOR. The empty table again gives an empty
    // Variant.
    EXPECT_EQ(
        db().BuscaMinimo(QStringLiteral("PRUEBA"), QStringLiteral("id"), base::Variant(), QStringLiteral("activo=1"))
            .toDouble(),
        7.0);
    EXPECT_TRUE(db().BuscaMinimo(QStringLiteral("VACIA"), QStringLiteral("id")).isEmpty());
    // BuscaUltimoCodigo sends exactly the text that BuscaMaximo would send.
    EXPECT_EQ(db().BuscaUltimoCodigo(QStringLiteral("PRUEBA"), QStringLiteral("id"), base::Variant(),
                                     QStringLiteral("activo=0"))
                  .toDouble(),
              5.0);
    EXPECT_EQ(enviadas(),
              (QStringList{QStringLiteral("SELECT MIN(id) AS MENOR FROM PRUEBA  with(nolock)  WHERE activo=1"),
                           QStringLiteral("SELECT MIN(id) AS MENOR FROM VACIA  with(nolock) "),
                           QStringLiteral("SELECT MAX(id) AS MAYOR FROM PRUEBA WHERE activo=0")}));
}

TEST_F(Consultas, EjecutaConsultaSQL_quita_Admin_y_devuelve_el_texto_reescrito) {
    // The @Admin_ prefix is removed from the caller's string in place, and the rewritten text is
    // what gets sent.
    QString sql = QStringLiteral("DELETE FROM @Admin_PRUEBA WHERE id=5");
    long registros = 0;
    db().EjecutaConsultaSQL(sql, registros);
    EXPECT_EQ(sql, QStringLiteral("DELETE FROM PRUEBA WHERE id=5"));
    EXPECT_EQ(enviadas(), QStringList{QStringLiteral("DELETE FROM PRUEBA WHERE id=5")});
    // registros receives the rows affected: one of the three rows is deleted.
    EXPECT_EQ(registros, 1);
    EXPECT_EQ(Leer(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")).toLong(), 2);

    ado::Recordset rs;
    // The recordset overload opens rs on the result. The prefix is matched regardless of case.
    db().EjecutaConsultaSQL(QStringLiteral("SELECT nombre FROM @ADMIN_PRUEBA WHERE id=7"), &rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("ana"));
}

TEST_F(Consultas, EjecutaConsultaSQL_con_DROP_y_CREATE_aplica_los_sinonimos) {
    // For a non-admin user, a statement that starts with DROP and holds CREATE gets the synonyms.
    db().gEsAdmin = false;
    QString sql = QStringLiteral("DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE 1=1");
    long registros = 0;
    db().EjecutaConsultaSQL(sql, registros);
    EXPECT_EQ(sql, QStringLiteral("DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM SS_MA_CUENTAS WHERE 1=1"));
    // When the same kind of statement also contains a DELETE, it is left as it was.
    QString conDelete = QStringLiteral("DROP TABLE X CREATE TABLE X (a int) DELETE FROM MA_CUENTAS ");
    db().EjecutaConsultaSQL(conDelete, registros);
    EXPECT_EQ(conDelete, QStringLiteral("DROP TABLE X CREATE TABLE X (a int) DELETE FROM MA_CUENTAS "));
}

TEST_F(Consultas, EjecutaConsultaSQL_calla_los_errores_de_sentencia_y_muestra_los_demas) {
    // Three kinds of failure: a missing table, a syntax error and an integrity error. None throws
    // and none shows a dialog, but each leaves its errors in the connection's collection for the
    // caller.
    long registros = 0;
    QString malas[] = {QStringLiteral("INSERT INTO NO_EXISTE (a) VALUES (1)"),              // table does not exist
                       QStringLiteral("SELEC mal escrito"),                                 // error in the command
                       QStringLiteral("INSERT INTO TA_USUARIOS (Nombre) VALUES ('ana')")};  // integrity
    for (QString& s : malas) {
        EXPECT_NO_THROW(db().EjecutaConsultaSQL(s, registros));
        EXPECT_GT(db().gCnn.errors().Count(), 0) << s.toStdString();
    }
    EXPECT_TRUE(Guion().mensajes().isEmpty());

    db().gCnn.Close();  // 3709: shown
    // The failure of a closed connection is shown to the operator with a critical icon and the ADO
    // description.
    QString s = QStringLiteral("UPDATE PRUEBA SET activo=1");
    db().EjecutaConsultaSQL(s, registros);
    ASSERT_EQ(Guion().mensajes().size(), 1);
    EXPECT_EQ(Guion().mensajes()[0].titulo, QStringLiteral("Aviso al operador!!!"));
    EXPECT_EQ(Guion().mensajes()[0].estilo, ui::vbCritical);
    EXPECT_EQ(Guion().mensajes()[0].texto, ado::DescripcionAdo(ado::adErrInvalidConnection));
    QString trans = QStringLiteral("COMMIT TRANSACTION");
    db().EjecutaConsultaSQL(trans, registros);
    EXPECT_EQ(Guion().mensajes().size(), 1);  // statements of a transaction stay quiet
}

TEST_F(Consultas, EjecutaConsultaSQL_borra_el_aviso_de_truncamiento_salvo_en_transacciones) {
    // A warning with these numbers is added before the call, so the call finds it already present.
    ado::Error aviso;
    aviso.Number = -2147217833;
    aviso.NativeError = 8152;
    aviso.Description = QStringLiteral("String or binary data would be truncated.");
    long registros = 0;
    db().gCnn.errors().Add(aviso);
    QString sql = QStringLiteral("UPDATE PRUEBA SET activo=1 WHERE id=5");
    // A plain update clears it from the errors collection.
    db().EjecutaConsultaSQL(sql, registros);
    EXPECT_EQ(db().gCnn.errors().Count(), 0);

    db().gCnn.errors().Add(aviso);
    // The warning is kept here. The only difference from the previous statement is that this text
    // contains TRANS, inside 'TRANSPORTE'.
    QString conTrans = QStringLiteral("UPDATE PRUEBA SET nombre='TRANSPORTE' WHERE id=5");
    db().EjecutaConsultaSQL(conTrans, registros);
    EXPECT_EQ(db().gCnn.errors().Count(), 1);
}

TEST_F(Consultas, AbrirRecordset_guarda_los_sinonimos_pero_no_la_traduccion_oracle) {
    // A connection string naming ORACLE (here the file's name) takes the Oracle route.
    const QString archivo = BaseOracle(QStringLiteral("oracle_empresa.sqlite"));
    const QString cadena =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + archivo + QStringLiteral(";UId=ana;Pwd=x;");
    DB_Dll& ora = DBAlternativa();
    ora.OpenServerADODB(false, ado::adUseClient, cadena, false, false);
    ASSERT_TRUE(ora.gOpenFlag);
    ora.gEsAdmin = false;
    ado::RegistroSentencias::Iniciar();
    // Only the @Admin_ removal is written back into sql. The Oracle translation ('' becomes IS
    // NULL, [x] becomes "x") goes to the server alone.
    QString sql = QStringLiteral("SELECT * FROM @Admin_TA_USUARIOS WHERE Grupo = '' AND Nombre <> [x]");
    ado::Recordset rs;
    // One Abort is queued for any dialog the open may raise.
    Guion().respuestas << ui::vbAbort;
    ora.AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM TA_USUARIOS WHERE Grupo = '' AND Nombre <> [x]"));
    EXPECT_EQ(enviadas().value(0),
              QStringLiteral("SELECT * FROM TA_USUARIOS WHERE Grupo  IS NULL  AND Nombre <> \"x\""));
    // Without the conversion flag the text goes as it is.
    ado::RegistroSentencias::Iniciar();
    // The last argument false turns conversion off, so even TOP reaches the server unchanged.
    ora.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM TA_USUARIOS"), rs, nullptr, 0, 1, -1, false);
    EXPECT_EQ(enviadas().value(0), QStringLiteral("SELECT TOP 1 * FROM TA_USUARIOS"));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
}

TEST_F(Consultas, lote_oracle_se_parte_en_sentencias_y_respeta_la_transaccion) {
    const QString archivo = BaseOracle(QStringLiteral("ORACLE.sqlite"), QStringLiteral("CREATE TABLE T (a INTEGER);"));
    const QString cadena =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + archivo + QStringLiteral(";UId=ana;Pwd=x;");
    DB_Dll& ora = DBAlternativa();
    ora.OpenServerADODB(false, ado::adUseClient, cadena, false, false);
    ASSERT_TRUE(ora.gOpenFlag);
    const QString crlf = QStringLiteral("\r\n");

    // The batch is split at line breaks and at GO. SET NOCOUNT, BEGIN/COMMIT TRANSACTION and the
    // IF NOT EXISTS line are dropped. That leaves three statements of one row each, so registros
    // is 3 and the sum is 1 + 12 = 13.
    QString lote = QStringLiteral("SET NOCOUNT ON") + crlf + QStringLiteral("BEGIN TRANSACTION") + crlf +
                   QStringLiteral("INSERT INTO T (a) VALUES (1)") + crlf + QStringLiteral("GO") + crlf +
                   QStringLiteral("INSERT INTO T (a) VALUES (2) GO UPDATE T SET a = a + 10 WHERE a = 2") + crlf +
                   QStringLiteral("IF NOT EXISTS (SELECT 1 FROM T) ") + QStringLiteral("COMMIT TRANSACTION");
    const QString original = lote;
    long registros = 0;
    ado::RegistroSentencias::Iniciar();
    ora.EjecutaConsultaSQL(lote, registros);
    EXPECT_EQ(lote, original);  // the caller keeps the statement
    EXPECT_EQ(enviadas(), (QStringList{QStringLiteral("INSERT INTO T (a) VALUES (1)"),
                                       QStringLiteral("INSERT INTO T (a) VALUES (2)"),
                                       QStringLiteral("UPDATE T SET a = a + 10 WHERE a = 2 \n")}));
    EXPECT_EQ(registros, 3);
    ado::Recordset rs = ora.gCnn.Execute(QStringLiteral("SELECT SUM(a) FROM T"));
    EXPECT_EQ(rs.Fields(0).Value().toLong(), 13);

    // BEGIN TRANS and ROLLBACK TRANS are honoured: the insert is undone and the count stays at 2.
    QString deshecho = QStringLiteral("BEGIN TRANS INSERT INTO T (a) VALUES (100) ROLLBACK TRANS");
    ora.EjecutaConsultaSQL(deshecho, registros);
    ado::Recordset rs2 = ora.gCnn.Execute(QStringLiteral("SELECT COUNT(*) FROM T"));
    EXPECT_EQ(rs2.Fields(0).Value().toLong(), 2);
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Consultas, lote_oracle_traduce_cada_sentencia_y_descarta_las_de_control) {
    const QString archivo =
        BaseOracle(QStringLiteral("oracle.sqlite"), QStringLiteral("CREATE TABLE T (a INTEGER, b VARCHAR(10));"));
    DB_Dll& ora = DBAlternativa();
    ora.OpenServerADODB(
        false, ado::adUseClient,
        QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + archivo + QStringLiteral(";UId=ana;Pwd=x;"),
        false, false);
    ASSERT_TRUE(ora.gOpenFlag);
    // LEN becomes LENGTH, SUBSTRING becomes SUBSTR and = '' becomes IS NULL. The leading spaces
    // go, the text is split before DELETE, and "IF NOT EXIST X" is discarded.
    QString lote = QStringLiteral(
        "  INSERT INTO T (a, b) VALUES ( LEN('abcd'), SUBSTRING('xyz', 1, 2)) "
        "DELETE FROM T WHERE b = '' IF NOT EXIST X");
    long registros = 0;
    ado::RegistroSentencias::Iniciar();
    AccesoPruebaDB_Dll::EjecutaLoteOracle(ora, lote, registros);
    EXPECT_EQ(enviadas(),
              (QStringList{QStringLiteral("INSERT INTO T (a, b) VALUES ( LENGTH('abcd'), SUBSTR('xyz', 1, 2))"),
                           QStringLiteral("DELETE FROM T WHERE b  IS NULL ")}));
    EXPECT_TRUE(lote.isEmpty());  // consumed
    // The counter adds 1 for the insert and 0 for the delete, since no b is null.
    EXPECT_EQ(registros, 1);

    // The one informational message of a batch is dropped at the end.
    ado::Error informativo;
    // An error with this number is added before the run and removed once the batch finishes.
    informativo.Number = 265929;
    ora.gCnn.errors().Add(informativo);
    QString vacio = QStringLiteral("DELETE FROM T WHERE a = 999");
    AccesoPruebaDB_Dll::EjecutaLoteOracle(ora, vacio, registros);
    EXPECT_EQ(ora.gCnn.errors().Count(), 0);

    QString control = QStringLiteral("SET NOCOUNT OFF");
    // A control statement comes back empty, and its argument is emptied too.
    EXPECT_EQ(AccesoPruebaDB_Dll::DescartaSentencia(ora, control), QString());
    EXPECT_TRUE(control.isEmpty());
    QString normal = QStringLiteral("DELETE FROM T");
    // An ordinary statement comes back as it was.
    EXPECT_EQ(AccesoPruebaDB_Dll::DescartaSentencia(ora, normal), QStringLiteral("DELETE FROM T"));
}

TEST_F(Consultas, tablas_y_campos_del_esquema_y_AddField) {
    // The table name is trimmed and matched regardless of case.
    EXPECT_TRUE(db().ExisteTablaDB(QStringLiteral(" ta_usuarios ")));
    EXPECT_FALSE(db().ExisteTablaDB(QStringLiteral("NO_EXISTE")));
    // ExisteCampoDB is called with gDBName set to this database's path. Column names are matched
    // regardless of case.
    db().gDBName = base.ruta();
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE")));
    EXPECT_FALSE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("nuevo")));

    // The first call adds the missing column.
    EXPECT_TRUE(
        db().VerCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("nuevo"), true, QStringLiteral("int"), true, 0));
    // The second call finds the column and sends nothing, which is why only one ALTER for it is
    // recorded.
    EXPECT_TRUE(
        db().VerCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("nuevo"), true, QStringLiteral("int"), true, 0));
    // A missing table still gives true, and no ALTER is sent.
    EXPECT_TRUE(db().VerCampoDB(QStringLiteral("NO_EXISTE"), QStringLiteral("c"), true, QStringLiteral("int"), true));
    // With false, the column is declared Not Null and gets no default constraint.
    db().AddField(QStringLiteral("PRUEBA"), QStringLiteral("otro"), QStringLiteral("varchar(10)"), false);
    EXPECT_EQ(enviadas(),
              (QStringList{
                  QStringLiteral("ALTER TABLE dbo.PRUEBA ADD nuevo int Null  CONSTRAINT DF_PRUEBA_nuevo DEFAULT (0)"),
                  QStringLiteral("ALTER TABLE dbo.PRUEBA ADD otro varchar(10) Not Null ")}));
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("nuevo")));
    // The DEFAULT (0) constraint fills the new column of the existing rows with 0.
    EXPECT_EQ(Leer(QStringLiteral("SELECT nuevo FROM PRUEBA WHERE id=7")).toLong(), 0);

    // With this provider name, ExisteCampoDB answers true even for a column that does not exist.
    db().gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("no_hay")));
}

TEST_F(Consultas, esquema_sin_conexion_va_al_dialogo_VerificaCampos) {
    // With the connection closed, ExisteTablaDB returns false after the dialog is answered with
    // Abort.
    db().gCnn.Close();
    Guion().respuestas << ui::vbAbort;
    EXPECT_FALSE(db().ExisteTablaDB(QStringLiteral("ta_usuarios")));
    ASSERT_EQ(Guion().mensajes().size(), 1);
    EXPECT_TRUE(Guion().mensajes()[0].titulo.endsWith(QStringLiteral(" - VerificaCampos Aviso al operador!!! ")));
}

TEST_F(Consultas, GrabaAuxErr_agrega_la_fila_del_error) {
    // The clock and the executable name are fixed so the row written can be compared exactly.
    base::Reloj::Fijar(QDateTime(QDate(2015, 8, 31), QTime(17, 5, 9)));
    base::Entorno::FijarNombreEjecutable(QStringLiteral("rmautoimpr"));
    db().gUsuario = QStringLiteral("ana");
    QString proceso;
    const QString larga = QString(300, QLatin1Char('d'));
    // proceso is passed empty and is filled with the executable name. The description is 300
    // characters long.
    GrabaAuxErr(QStringLiteral("INSERT INTO X VALUES ('O''Brien')"), proceso, 2627, larga);
    EXPECT_EQ(proceso, QStringLiteral("rmautoimpr"));
    // The first statement sent opens AUX_ERR, where the row is added.
    EXPECT_EQ(enviadas().value(0), QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "));
    ado::Recordset rs =
        db().gCnn.Execute(QStringLiteral("SELECT Proceso, Error, Descripcion, SQL, PC, Usuario, Fecha FROM AUX_ERR"));
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(QStringLiteral("Proceso")).Value().toString(), QStringLiteral("rmautoimpr"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Error")).Value().toLong(), 2627);
    // The description is cut to 250 characters.
    EXPECT_EQ(rs.Fields(QStringLiteral("Descripcion")).Value().toString(), QString(250, QLatin1Char('d')));
    EXPECT_EQ(rs.Fields(QStringLiteral("SQL")).Value().toString(), QStringLiteral("INSERT INTO X VALUES ('O''Brien')"));
    EXPECT_EQ(rs.Fields(QStringLiteral("PC")).Value().toString(), ZkSesion().NombreMaquina());
    EXPECT_EQ(rs.Fields(QStringLiteral("Usuario")).Value().toString(), QStringLiteral("ana"));
    // The time is stored as 17:05, without the 9 seconds.
    EXPECT_EQ(rs.Fields(QStringLiteral("Fecha")).Value().toDate(), QDateTime(QDate(2015, 8, 31), QTime(17, 5)));
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Consultas, GrabaAuxErr_sin_conexion_no_detiene_al_llamador) {
    db().gCnn.Close();
    // Every dialog is answered with Abort, yet the call returns without throwing.
    Guion().respuestaPorDefecto = ui::vbAbort;
    EXPECT_NO_THROW(GrabaAuxErr(QStringLiteral("x"), QStringLiteral("proc"), 1, base::Variant::Null()));
}

TEST_F(Consultas, CierraRecordset_cierra_abierto_cancela_la_edicion_y_tolera_cerrado) {
    ado::Recordset rs;
    // Opened dynamic and optimistic, so that a new row can be started.
    db().AbrirRecordset(QStringLiteral("select * from PRUEBA"), rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    // A new row is left pending with id 99.
    rs.AddNew();
    rs.Fields(QStringLiteral("id")).setValue(99);
    // Closing cancels the pending row, and a second close of the closed recordset raises nothing.
    db().CierraRecordset(rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    db().CierraRecordset(rs);
    // The cancelled row was never saved.
    EXPECT_EQ(Leer(QStringLiteral("SELECT COUNT(*) FROM PRUEBA WHERE id=99")).toLong(), 0);
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

}  // namespace
