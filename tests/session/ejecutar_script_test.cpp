// The SQL script runner: how a file becomes batches in each mode, the table-deleting
// guard, placeholders, the passes for objects used before they are defined, the log
// entry byte for byte and the final message. Batches are read back from the statement
// recorder; the main connection is a scripted server (answers per statement) or a real
// SQLite database where the objects matter.
#include <gtest/gtest.h>
#include "tests/common/guion.h"
#include "tests/common/nombre_de_caso.h"
#include <QFile>
#include "ado/registro_sentencias.h"
#include "base/reloj.h"
#include "data/global.h"
#include "session/ejecutar_script.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/proveedor_guionado.h"
#include "tests/common/variable_entorno.h"
#include "ui/operador_guionado.h"

namespace {

using prueba::Guion;

// Fixed clock for every test. Placeholders and the log header are expanded from it, e.g. <DATE> →
// 31/08/2015 and the header "31/08/2015 - 17:05:09".
const QDateTime kMomento(QDate(2015, 8, 31), QTime(17, 5, 9));
// Accumulated mode sends this first, ahead of the first batch, so those expectations start with it
// and immediate-mode ones do not.
const QString kNoCount = QStringLiteral("SET NOCOUNT ON");

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The clock is fixed and the statement recorder started before each test. The recorder is stopped
// after each test.
class Script : public ::testing::Test {
  protected:
    void SetUp() override {
        base::Reloj::Fijar(kMomento);
        ado::RegistroSentencias::Iniciar();
    }
    void TearDown() override { ado::RegistroSentencias::Detener(); }

    void conectarGuionado() {
        // <DATABASE> expands from this name, upper-cased: "empresa" → "EMPRESA".
        DBMain().gDBName = QStringLiteral("empresa");
        // The scripted server answers each statement by the codes in servidor.respuestas and
        // succeeds otherwise.
        DBMain().OpenServerADODB(false, 3, prueba::ServidorGuionado::Cadena(), false, false);
        ASSERT_TRUE(DBMain().gOpenFlag);
    }
    void conectarSqlite() {
        // The database name is the SQLite file's path.
        DBMain().gDBName = base.ruta();
        DBMain().OpenServerADODB(false, 3, base.cadena(), false, false);
        ASSERT_TRUE(DBMain().gOpenFlag);
        // The recorder is restarted once the connection is open, so counts start at the script's
        // own statements.
        ado::RegistroSentencias::Iniciar();
    }
    QString escribir(const QByteArray& contenido, const QString& nombre = QStringLiteral("guion.sql")) {
        const QString ruta = carpeta.archivo(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    // Writes the script and runs it with no parent window. The fixture's `permitido` is passed by
    // reference, so a granted permission carries to later runs in the same test.
    ResultadoScript correr(const QByteArray& contenido, bool inmediato = false, const QString& filtro = QString()) {
        return Ejecutar(escribir(contenido), nullptr, filtro, permitido, inmediato);
    }
    QStringList enviados() const { return ado::RegistroSentencias::Sentencias(); }
    // The runner's log lands in the folder TEMP points at.
    QString log() const { return carpeta.archivo(QStringLiteral("Script1759.TXT")); }

    prueba::CarpetaTemporal carpeta;
    prueba::Variable temp{"TEMP", carpeta.ruta().toLocal8Bit()};
    prueba::ServidorGuionado servidor;
    prueba::BaseDePrueba base;
    bool permitido = false;
};

// One splitting case: script bytes, mode, and the exact list of statements expected at the server.
struct CasoLotes {
    const char* nombre;
    QByteArray script;
    bool inmediato;
    QStringList enviados;
};

void PrintTo(const CasoLotes& c, std::ostream* os) { *os << c.nombre; }

class Lotes : public Script, public ::testing::WithParamInterface<CasoLotes> {};

// Every case runs to completion, and the recorded statements must match the list exactly, in
// order.
TEST_P(Lotes, el_archivo_se_divide_y_corre_como_el_modo_indica) {
    conectarGuionado();
    const ResultadoScript r = correr(GetParam().script, GetParam().inmediato);
    EXPECT_TRUE(r.completo);
    EXPECT_EQ(enviados(), GetParam().enviados);
}

// In accumulated mode, "GO" or "/" alone on a line (blanks around it allowed) ends a batch. Each
// kept line is sent with CR LF whether it ended in LF, CR or CR LF. Comment-only and blank lines
// are dropped, and an empty last batch is not sent. The BOM is skipped; a non-UTF-8 file reads
// \xF1 as "ñ". Immediate mode starts a statement at each IF NOT EXISTS and drops "go" lines. Lines
// are joined with no separator, so "SELECT 1", "GO", "SELECT 2" become "SELECT 1GOSELECT 2".
INSTANTIATE_TEST_SUITE_P(
    Ejecutar, Lotes,
    ::testing::Values(
        CasoLotes{"cinco_GO_dan_seis_lotes_y_el_ultimo_vacio_no_corre",
                  "SELECT 1\r\nGO\r\nSELECT 2\r\nGO\r\nSELECT 3\r\nGO\r\nSELECT 4\r\n  GO  \r\nSELECT 5\r\nGO\r\n",
                  false,
                  {kNoCount, "SELECT 1\r\n", "SELECT 2\r\n", "SELECT 3\r\n", "SELECT 4\r\n", "SELECT 5\r\n"}},
        CasoLotes{"go_en_minuscula_no_separa_en_modo_acumulado",
                  "SELECT 1\r\ngo\r\nSELECT 2\r\n",
                  false,
                  {kNoCount, "SELECT 1\r\ngo\r\nSELECT 2\r\n"}},
        CasoLotes{
            "la_barra_separa_como_GO", "SELECT 1\r\n/\r\nSELECT 2", false, {kNoCount, "SELECT 1\r\n", "SELECT 2\r\n"}},
        CasoLotes{"comentarios_y_lineas_en_blanco_no_entran",
                  "-- uno\r\n   -- dos\r\n\r\n   \r\nSELECT 1\r\n",
                  false,
                  {kNoCount, "SELECT 1\r\n"}},
        CasoLotes{"lineas_terminadas_en_LF_o_CR",
                  "SELECT 1\nGO\nSELECT 2\rGO\r",
                  false,
                  {kNoCount, "SELECT 1\r\n", "SELECT 2\r\n"}},
        CasoLotes{"marca_de_orden_utf8_se_ignora",
                  "\xEF\xBB\xBFSELECT 1\r\nGO\r\nSELECT 'a\xC3\xB1o'\r\n",
                  false,
                  {kNoCount, "SELECT 1\r\n", QStringLiteral("SELECT 'año'\r\n")}},
        CasoLotes{"marca_de_orden_en_archivo_ansi_se_ignora",
                  "\xEF\xBB\xBFSELECT 'a\xF1o'\r\n",
                  false,
                  {kNoCount, QStringLiteral("SELECT 'año'\r\n")}},
        CasoLotes{"inmediato_separa_en_IF_NOT_EXISTS_y_quita_los_go",
                  "IF NOT EXISTS (SELECT 1) SELECT 1\r\ngo\r\nIF NOT EXISTS (SELECT 2)\r\n SELECT 2\r\n",
                  true,
                  {"IF NOT EXISTS (SELECT 1) SELECT 1", "IF NOT EXISTS (SELECT 2) SELECT 2"}},
        CasoLotes{"GO_en_mayuscula_no_separa_en_modo_inmediato",
                  "SELECT 1\r\nGO\r\nSELECT 2\r\n",
                  true,
                  {"SELECT 1GOSELECT 2"}}),
    prueba::PorNombre());

TEST_F(Script, marcadores_se_reemplazan_con_fecha_hora_y_base) {
    conectarGuionado();
    correr(
        "UPDATE T SET a = '<DATE>', b = '<NOW>', c = '<DATE+YEAR>', d = '<DATE-YEAR>', e = '<DATABASE>', f = '<date>'\r\n");
    // Index 1 skips SET NOCOUNT ON. Only upper-case placeholders are replaced: <DATE±YEAR> moves
    // the year by one, and "<date>" stays as written.
    EXPECT_EQ(enviados().value(1),
              QStringLiteral("UPDATE T SET a = '31/08/2015', b = '31/08/2015 17:05:09', "
                             "c = '31/08/2016', d = '31/08/2014', e = 'EMPRESA', f = '<date>'\r\n"));
}

TEST_F(Script, filtro_deja_correr_solo_los_lotes_que_lo_contienen) {
    conectarGuionado();
    correr("SELECT * FROM TA_X\r\nGO\r\nSELECT * FROM MA_Y\r\nGO\r\nSELECT * FROM ta_z\r\n", false,
           QStringLiteral("TA_"));
    // The filter is case-sensitive: "ta_z" and "MA_Y" are dropped, and only the TA_X batch runs.
    EXPECT_EQ(enviados(), (QStringList{kNoCount, "SELECT * FROM TA_X\r\n"}));
}

TEST_F(Script, vista_de_cuentas_se_reemplaza_en_los_scripts_completos) {
    conectarGuionado();
    // With this script file name, the SS_MA_CUENTAS view's definition is sent as a fixed text
    // instead of the file's.
    Ejecutar(escribir("CREATE VIEW dbo.SS_MA_CUENTAS AS SELECT 1\r\n", QStringLiteral("COMPLETO2.sql")), nullptr,
             QString(), permitido, false);
    EXPECT_EQ(enviados().value(1), QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS  AS  SELECT *  FROM MA_CUENTAS"));
}

// --- the table-deleting guard ---------------------------------------------------------

struct CasoGuardia {
    // Case name, then the keys the operator types at each prompt, in order.
    const char* nombre;
    QByteArray script;
    QStringList claves;  // typed at each prompt
    // Permission already granted before the run.
    bool permitidoAntes;
    int preguntas;  // prompts shown
    bool corre;     // the batches ran
    bool permitidoDespues;
    // Splitting mode; every case before the immediate ones runs in accumulated mode.
    bool inmediato = false;
};

void PrintTo(const CasoGuardia& c, std::ostream* os) { *os << c.nombre; }

class Guardia : public Script, public ::testing::WithParamInterface<CasoGuardia> {};

TEST_P(Guardia, pide_la_clave_una_vez_por_corrida) {
    conectarGuionado();
    const CasoGuardia& c = GetParam();
    // Queued texts answer the InputBox prompts in order. An empty queue leaves the key blank.
    for (const QString& clave : c.claves) Guion().textos.enqueue(clave);
    permitido = c.permitidoAntes;
    const ResultadoScript r = correr(c.script, c.inmediato);
    QList<ui::Llamada> preguntas;
    for (const ui::Llamada& l : Guion().llamadas)
        if (l.tipo == QLatin1String("InputBox")) preguntas << l;
    ASSERT_EQ(preguntas.size(), c.preguntas);
    if (c.preguntas > 0) {
        EXPECT_EQ(preguntas[0].titulo, QStringLiteral("Atencion"));
        EXPECT_TRUE(preguntas[0].texto.startsWith(
            QStringLiteral("Ingresa la Clave para permitir ejecutar este comando..\r\n")));
    }
    // A run either sends its batches or sends nothing. `rechazado` is the inverse, so the check
    // happens before any batch runs.
    EXPECT_EQ(!enviados().isEmpty(), c.corre);
    EXPECT_EQ(r.rechazado, !c.corre);
    EXPECT_EQ(permitido, c.permitidoDespues);
    // A refused run ends with exactly one critical message.
    if (!c.corre) {
        ASSERT_EQ(Guion().mensajes().size(), 1);
        EXPECT_EQ(Guion().mensajes()[0].texto,
                  QStringLiteral("SE HA DETECTADO UN COMANDO DE ELIMINACION DE TABLA... NO ESTA PERMITIDO LA EJECUCION "
                                 "DE ESTOS COMANDOS...\r\nOPERACION ABORTADA!!!"));
        EXPECT_EQ(Guion().mensajes()[0].titulo, QStringLiteral("ATENCION!"));
        EXPECT_EQ(Guion().mensajes()[0].estilo, ui::vbCritical);
    }
}

// The expected key in upper case grants permission for the whole run, and `permitido` stays set.
// The same key in lower case is refused, and even the harmless batch before the command is not
// sent. All-upper-case commands, lines naming #TTEmp or MA_CUENTAS_SALDOS, and a permission from
// an earlier run never prompt. In immediate mode the lines of a statement are joined before
// checking, e.g. "dr" + "op t" + "" + "able A". An IF NOT EXISTS between lines starts a new
// statement and keeps them apart.
INSTANTIATE_TEST_SUITE_P(
    Ejecutar, Guardia,
    ::testing::Values(
        CasoGuardia{"clave_correcta_vale_para_el_resto",
                    "drop table A\r\nGO\r\ntruncate table B\r\n",
                    {"TUCO@"},
                    false,
                    1,
                    true,
                    true},
        CasoGuardia{"clave_en_otra_caja_se_rechaza_y_nada_corre",
                    "SELECT 1\r\nGO\r\ndrop table A\r\n",
                    {"tuco@"},
                    false,
                    1,
                    false,
                    false},
        CasoGuardia{"sin_clave_se_rechaza", "truncate table A\r\n", {}, false, 1, false, false},
        CasoGuardia{"en_mayusculas_no_pregunta", "DROP TABLE A\r\nTRUNCATE TABLE B\r\n", {}, false, 0, true, false},
        CasoGuardia{"tabla_temporal_TTEmp_nunca_pregunta",
                    "if 1=1 drop table #x DROP TABLE #TTEmp\r\n",
                    {},
                    false,
                    0,
                    true,
                    false},
        CasoGuardia{"saldos_de_cuentas_nunca_pregunta",
                    "truncate table x TRUNCATE TABLE MA_CUENTAS_SALDOS\r\n",
                    {},
                    false,
                    0,
                    true,
                    false},
        CasoGuardia{"permitido_por_una_corrida_anterior_no_pregunta", "drop table A\r\n", {}, true, 0, true, true},
        // Immediate mode runs a batch as one line: lines that meet into a table-deleting
        // command need the code as one line holding it does.
        CasoGuardia{"inmediato_dos_lineas_que_se_unen_en_drop_table_piden_la_clave",
                    "SELECT 1 drop\r\n table A\r\n",
                    {},
                    false,
                    1,
                    false,
                    false,
                    true},
        CasoGuardia{"inmediato_la_union_en_varias_lineas_tambien",
                    "SELECT 1 dr\r\nop t\r\n\r\nable A\r\n",
                    {},
                    false,
                    1,
                    false,
                    false,
                    true},
        CasoGuardia{"inmediato_la_union_con_la_clave_corre",
                    "SELECT 1 trunc\r\nate table A\r\n",
                    {"TUCO@"},
                    false,
                    1,
                    true,
                    true,
                    true},
        CasoGuardia{"inmediato_lineas_separadas_por_IF_NOT_EXISTS_no_se_unen",
                    "SELECT 1 drop\r\nIF NOT EXISTS (SELECT 1) table A\r\n",
                    {},
                    false,
                    0,
                    true,
                    false,
                    true},
        CasoGuardia{"acumulado_las_lineas_no_se_unen", "SELECT 1 drop\r\n table A\r\n", {}, false, 0, true, false}),
    prueba::PorNombre());

// The guard looks at a line as it will run: with no database name, "<DATABASE>" filled
// with nothing joins "truncate ta" and "ble" into a table-deleting command.
TEST_F(Script, un_marcador_que_forma_un_comando_de_borrado_pide_la_clave) {
    conectarGuionado();
    DBMain().gDBName.clear();
    // The SELECT 1 batch ahead of the joined command is not sent either.
    const ResultadoScript r = correr("SELECT 1\r\nGO\r\ntruncate ta<DATABASE>ble A\r\n");
    EXPECT_TRUE(r.rechazado);
    EXPECT_TRUE(enviados().isEmpty());
    ASSERT_FALSE(Guion().llamadas.isEmpty());
    EXPECT_EQ(Guion().llamadas[0].tipo, QStringLiteral("InputBox"));
}

// --- errors, log and final message ------------------------------------------------------

TEST_F(Script, error_inesperado_se_registra_byte_a_byte_y_se_avisa) {
    conectarGuionado();
    // Statements starting with "INSERT INTO X" get error 547 from the scripted server.
    servidor.respuestas[QStringLiteral("INSERT INTO X")] = 547;
    const ResultadoScript r = correr("SELECT 1\r\nGO\r\nINSERT INTO X VALUES (1)\r\n\r\nGO\r\nSELECT 2\r\n");
    EXPECT_TRUE(r.completo);
    EXPECT_TRUE(r.erroresRegistrados);
    EXPECT_EQ(r.log, log());
    // Four statements: SET NOCOUNT ON, SELECT 1, the failing INSERT and SELECT 2.
    EXPECT_EQ(enviados().size(), 4);  // the run goes on after the failing batch
    const QByteArray estrellas(112, '*');
    // The log holds a line of 112 asterisks, the clock time, the error with two leading blanks,
    // asterisks, and the batch as sent including its blank line. The summary follows, with batch
    // indices counted from zero: the INSERT is the second batch, "lote 1".
    EXPECT_EQ(leer(log()), estrellas + "\r\n31/08/2015 - 17:05:09\r\n  Error 547 Error 547 del servidor\r\n" +
                               estrellas + "\r\nINSERT INTO X VALUES (1)\r\n\r\n" + estrellas + "\r\n" +
                               "Pasadas ejecutadas: 1\r\nLotes que nunca se ejecutaron sin error: 1\r\n"
                               "  lote 1: INSERT INTO X VALUES (1)\r\n");
    ASSERT_EQ(Guion().mensajes().size(), 1);
    // The final message names the log path and only offers OK.
    EXPECT_EQ(Guion().mensajes()[0].texto, QStringLiteral("Se detectaron errores, consulte el archivo ") + log());
    EXPECT_EQ(Guion().mensajes()[0].estilo, ui::vbOKOnly);
}

TEST_F(Script, errores_esperados_no_se_registran_y_el_log_existe_vacio) {
    conectarGuionado();
    // These codes are never logged. The log file is still created, empty, and no message is shown.
    for (long codigo : {1779L, 1781L, 1913L, 2714L, 2729L})
        servidor.respuestas[QStringLiteral("CREATE X%1").arg(codigo)] = codigo;
    const ResultadoScript r = correr(
        "CREATE X1779\r\nGO\r\nCREATE X1781\r\nGO\r\nCREATE X1913\r\nGO\r\nCREATE X2714\r\nGO\r\nCREATE X2729\r\n");
    EXPECT_FALSE(r.erroresRegistrados);
    EXPECT_TRUE(QFile::exists(log()));
    EXPECT_EQ(leer(log()), QByteArray());
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Script, automatica_no_avisa_aunque_haya_errores) {
    conectarGuionado();
    // With "Automatica" as the additional parameter, errors are logged but no final message
    // appears.
    gSesion().gParametroAdicional = QStringLiteral("Automatica");
    servidor.respuestas[QStringLiteral("INSERT")] = 547;
    EXPECT_TRUE(correr("INSERT INTO X VALUES (1)\r\n").erroresRegistrados);
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Script, inmediato_pregunta_por_los_errores_hasta_que_se_responde_no) {
    conectarGuionado();
    servidor.respuestas[QStringLiteral("IF NOT EXISTS (MAL)")] = 102;
    // The first failure asks Yes/No, and answering No stops further questions. All four statements
    // are still sent, and the closing message shows only the last batch's error.
    Guion().respuestas.enqueue(ui::vbNo);
    correr("IF NOT EXISTS (MAL) 1\r\nIF NOT EXISTS (MAL) 2\r\nIF NOT EXISTS (MAL) 3\r\nIF NOT EXISTS (MAL) 4\r\n",
           true);
    ASSERT_EQ(Guion().mensajes().size(), 2);
    EXPECT_EQ(Guion().mensajes()[0].texto,
              QStringLiteral("Ocurrio el siguiente error Error 102 del servidor\r\n- De continuar los errores, desea "
                             "seguir visualizandolos?"));
    EXPECT_EQ(Guion().mensajes()[0].estilo, ui::vbYesNo);
    EXPECT_EQ(Guion().mensajes()[0].titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(Guion().mensajes()[1].texto, QStringLiteral("Error 102 del servidor"));  // the last batch's
    EXPECT_EQ(enviados().size(), 4);
}

TEST_F(Script, archivo_inexistente_va_al_dialogo_de_errores_y_no_corre_nada) {
    conectarGuionado();
    bool permitidoAca = false;
    // A missing file is reported once, under a title containing "Ejecutar". The run is not
    // complete, and nothing is sent.
    const ResultadoScript r =
        Ejecutar(carpeta.archivo(QStringLiteral("no_esta.sql")), nullptr, QString(), permitidoAca, false);
    EXPECT_FALSE(r.completo);
    EXPECT_TRUE(enviados().isEmpty());
    ASSERT_EQ(Guion().mensajes().size(), 1);
    EXPECT_TRUE(Guion().mensajes()[0].titulo.contains(QStringLiteral("Ejecutar")));
}

TEST_F(Script, ruta_vacia_no_hace_nada) {
    conectarGuionado();
    // An empty path returns an empty log path, sends nothing and creates no log file.
    EXPECT_TRUE(Ejecutar(QString(), nullptr, QString(), permitido, false).log.isEmpty());
    EXPECT_TRUE(enviados().isEmpty());
    EXPECT_FALSE(QFile::exists(log()));
}

// --- passes, on a real database -----------------------------------------------------------

TEST_F(Script, vista_definida_antes_de_su_tabla_se_crea_en_la_segunda_pasada) {
    conectarSqlite();
    const ResultadoScript r = correr(
        "CREATE VIEW dbo.V_PRUEBA AS SELECT Codigo FROM dbo.PRUEBA\r\nGO\r\n"
        "drop view if exists V_OTRA\r\nGO\r\n"
        "CREATE TABLE dbo.PRUEBA (Codigo varchar(10) NOT NULL)\r\nGO\r\n"
        "INSERT INTO PRUEBA (Codigo) SELECT 'A' WHERE NOT EXISTS (SELECT 1 FROM PRUEBA)\r\n");
    EXPECT_FALSE(r.erroresRegistrados) << leer(log()).toStdString();
    // 1 + 4 + 1: SET NOCOUNT ON, the four batches of pass 1, then only the view again in pass 2.
    // The INSERT's NOT EXISTS guard keeps the row count at 1 in any case.
    EXPECT_EQ(enviados().size(), 1 + 4 + 1);  // pass 2 runs only the view that met the missing table
    ado::Recordset rs;
    DBMain().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM V_PRUEBA"), rs);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1"));  // and the rows only once
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

TEST_F(Script, objeto_que_nunca_aparece_para_a_las_veinte_pasadas_y_se_registra) {
    conectarSqlite();
    const ResultadoScript r = correr("SELECT * FROM NO_EXISTE_NUNCA\r\n");
    // SET NOCOUNT ON, then the one batch in each of 20 passes. Only the last pass's error reaches
    // the log, and the batch is listed as "lote 0".
    EXPECT_EQ(enviados().size(), 1 + 20);
    EXPECT_TRUE(r.erroresRegistrados);
    EXPECT_TRUE(leer(log()).contains("  Error 208 "));
    EXPECT_EQ(leer(log()).count("  Error 208 "), 1);  // the last pass only
    EXPECT_TRUE(
        leer(log()).endsWith("Pasadas ejecutadas: 20\r\nLotes que nunca se ejecutaron sin error: 1\r\n"
                             "  lote 0: SELECT * FROM NO_EXISTE_NUNCA\r\n"));
}

// A batch that ran is not run again in a later pass: one good INSERT next to one into a
// missing table inserts its row once, and the log names the batch that never ran.
TEST_F(Script, un_lote_que_corrio_no_se_repite_en_las_pasadas) {
    conectarSqlite();
    base.Ejecutar("CREATE TABLE CANARIO (n INTEGER);");
    const ResultadoScript r =
        correr("INSERT INTO CANARIO (n) VALUES (1)\r\nGO\r\nINSERT INTO NO_EXISTE (n) VALUES (2)\r\n");
    // 1 + 1 + 20: the good INSERT runs once in pass 1, and the failing one is tried in all 20
    // passes, so CANARIO ends with a single row.
    EXPECT_EQ(enviados().size(), 1 + 1 + 20);  // the good batch once, the failing one in every pass
    ado::Recordset rs;
    DBMain().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM CANARIO"), rs);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1"));
    EXPECT_TRUE(r.erroresRegistrados);
    EXPECT_TRUE(
        leer(log()).contains("Pasadas ejecutadas: 20\r\nLotes que nunca se ejecutaron sin error: 1\r\n"
                             "  lote 1: INSERT INTO NO_EXISTE (n) VALUES (2)\r\n"));
}

// What is not a text script is refused before anything runs, without reading it whole.
TEST_F(Script, un_archivo_que_no_es_texto_no_se_lee) {
    conectarGuionado();
    QByteArray conNul("SELECT 1\r\nGO\r\nSELECT ");
    conNul.append('\0').append("2\r\n");
    // A device that never ends and a file holding a NUL byte must both be refused. The permission
    // flag is fresh for each one.
    for (const QString& ruta : {QStringLiteral("/dev/zero"), escribir(conNul, QStringLiteral("binario.sql"))}) {
        bool permitidoAca = false;
        const ResultadoScript r = Ejecutar(ruta, nullptr, QString(), permitidoAca, false);
        EXPECT_FALSE(r.completo) << ruta.toStdString();
        EXPECT_TRUE(enviados().isEmpty()) << ruta.toStdString();
        ASSERT_FALSE(Guion().mensajes().isEmpty()) << ruta.toStdString();
        EXPECT_TRUE(Guion().mensajes().last().texto.contains(QStringLiteral("no es un script de texto")))
            << Guion().mensajes().last().texto.toStdString();
    }
}

TEST_F(Script, recrear_un_esquema_completo_no_deja_mensajes) {
    conectarSqlite();
    const QByteArray script =
        "CREATE TABLE dbo.PRUEBA (Codigo varchar(10) NOT NULL)\r\nGO\r\n"
        "CREATE VIEW dbo.V_PRUEBA AS SELECT Codigo FROM dbo.PRUEBA\r\nGO\r\n";
    correr(script);
    // The second run meets objects the first one created, yet logs no errors and shows no message.
    const ResultadoScript r = correr(script);
    EXPECT_FALSE(r.erroresRegistrados);
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

}  // namespace
