// The SQL Server dialect the suite writes, on every server the program runs it on: one
// table of the suite's statements. Each case runs for real on a demo company (SQLite
// always, the PostgreSQL test server when it is up) and gives the same rows on both;
// where the text a server receives matters, the case also gives that text, as the
// SQLite provider's translation and as the one sent to PostgreSQL.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <tuple>
#include <vector>
#include "ado/connection.h"
#include "ado/odbc/traduccion_postgresql.h"
#include "ado/dialecto/tokens.h"
#include "ado/recordset.h"
#include "ado/sqlite/plantillas.h"
#include "ado/sqlite/translate.h"
#include "base/error.h"
#include "tests/common/base_prueba.h"
#include "tests/common/primer_valor.h"
#include "tests/common/traduccion.h"
#include "tests/servidor/servidor_pg.h"

namespace {

// The server an instance is checked on: it picks the translation used in traducir and decides
// whether the run uses a SQLite base or the PostgreSQL test server.
enum class Servidor { Sqlite, PostgreSQL };

// One row of kCasos, written with designated initializers, so any field left out keeps its null or
// -1 default, and that check is skipped.
struct CasoDialecto {
    // The name becomes the test name with _sqlite or _postgresql appended and is matched against
    // kConPlantilla, so it must stay unique and use only identifier characters.
    const char* nombre;
    const char* sentencia;  // the suite's statement (or batch)
    // Run on the demo company: the value of `columna` (the first when null) in the
    // first row of `consulta` run after `sentencia` (of `sentencia` itself when null),
    // and the number of rows it returns (-1: not counted). Not run when both are unset.
    const char* consulta = nullptr;
    const char* columna = nullptr;
    // Compared with the first value as text from prueba::ValorComoTexto, or with <sin filas> or
    // <sin resultado> when nothing comes back.
    const char* resultado = nullptr;
    int filas = -1;
    // The pinned texts show a batch as one statement per line and transaction statements as
    // markers such as <BEGIN>, <COMMIT> or <NADA>, the layout prueba::TextoDeTraduccion produces
    // for the comparison.
    const char* sqlite = nullptr;      // the text the SQLite provider runs (null: not pinned)
    const char* postgresql = nullptr;  // the text PostgreSQL receives (null: not pinned)
};

// The tables the SQLite translation is given: which columns are dates, and which of
// those are checked to start with their ISO date.
ado::sqlite::Catalogo catalogo() {
    // Built afresh for each SQLite translation. The declared types decide how date literals are
    // rewritten: AGENDA.Dia is DATE, so its literals get no time; LIBROIVACOMPRAS.Fecha is
    // DATETIME, so they gain 00:00:00; Control_Acceso.Ingreso is VARCHAR, so its text stays as
    // written.
    ado::sqlite::Catalogo c;
    // Each table is added before its columns, and the types are given as the suite's SQL Server
    // type text.
    auto tabla = [&c](const char* t, std::initializer_list<std::pair<const char*, const char*>> columnas) {
        c.AgregarTabla(QString::fromUtf8(t));
        for (const auto& [n, tipo] : columnas)
            c.AgregarColumna(QString::fromUtf8(t), QString::fromUtf8(n), QString::fromUtf8(tipo));
    };
    tabla("V_MV_CPTE", {{"TC", "VARCHAR(4)"}, {"IDCOMPROBANTE", "VARCHAR(13)"}, {"FECHA", "DATETIME"}});
    tabla("LIBROIVACOMPRAS", {{"Fecha", "DATETIME"}, {"Liva_Total", "MONEY"}});
    tabla("Control_Acceso", {{"Maquina", "VARCHAR(50)"}, {"Ingreso", "VARCHAR(20)"}});
    // FechaHora is declared DATETIME, which is why fecha_guardada_en_columna_de_fecha sees its
    // day-first text stored in ISO form on SQLite.
    tabla("V_MV_FALTANTES", {{"FechaHora", "DATETIME"}, {"IdArticulo", "VARCHAR(25)"}});
    tabla("AGENDA", {{"Dia", "DATE"}, {"Nota", "VARCHAR(50)"}});
    // Only V_MV_CPTE.FECHA is marked. That is why remitos_del_periodo gains the month check
    // substr(FECHA,1,7) = '2015-03', while the ranges on LIBROIVACOMPRAS.Fecha get no such
    // conjunct.
    c.MarcarIso(QStringLiteral("V_MV_CPTE"), QStringLiteral("FECHA"));
    return c;
}

// The SQLite translation needs the catalogue to know column types, while the PostgreSQL
// translation is given only the text. Both results are laid out by the same helper, so the pinned
// strings compare in the same form.
QString traducir(Servidor servidor, const char* tsql) {
    const QString t = QString::fromUtf8(tsql);
    if (servidor == Servidor::Sqlite) return prueba::TextoDeTraduccion(ado::sqlite::Traducir(t, catalogo()));
    return prueba::TextoDeTraduccion(ado::odbc::TraducirPostgreSQL(t));
}

// Cases are grouped by the feature they exercise. A case may pin a text for one server only, run
// without pinning any text, or do both. Each run builds its own demo base, so cases that insert,
// delete or alter tables cannot affect one another and may stand in any order. Cases that change
// data pair sentencia with a consulta that reads the effect back.
const CasoDialecto kCasos[] = {
    // ---- the remitos and purchases of a period ----------------------------------------
    // dates of the window read day-month-year; on SQLite ISO for the DATETIME column and
    // the letter compared with a function result gets the server's comparison; on
    // PostgreSQL the dates stay dd/mm/yyyy (the session reads them day first)
    {.nombre = "remitos_del_periodo",
     .sentencia = "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' AND "
                  "SUBSTRING(IDCOMPROBANTE,1,4)='0001' AND  (FECHA >= '01/03/2015' AND FECHA <= '31/03/2015') order by "
                  "IDCOMPROBANTE DESC",
     .columna = "IDCOMPROBANTE",
     .resultado = "000100000118R",
     .filas = 2,
     .sqlite = "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' COLLATE NOCASE AND "
               "substr(IDCOMPROBANTE,1,4)='0001' AND  (+FECHA >= '2015-03-01 00:00:00' AND +FECHA <= "
               "'2015-03-31 00:00:00' AND substr(FECHA,1,7) = '2015-03') order by IDCOMPROBANTE DESC",
     .postgresql =
         "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' AND "
         "SUBSTRING(IDCOMPROBANTE,1,4)='0001' AND  (FECHA >= '01/03/2015' AND FECHA <= '31/03/2015') order by "
         "IDCOMPROBANTE DESC"},
    // the month asked for only where the range implies it: one month, a conjunct of its
    // own, ISO-checked column (the April rows of the last branch stay)
    {.nombre = "mes_implicito_solo_donde_el_rango_lo_dice",
     .sentencia = "SELECT 1 FROM V_MV_CPTE WHERE FECHA BETWEEN '1/3/2015' AND '31/3/2015' OR NOT FECHA >= '01/03/2015' "
                  "AND FECHA <= '31/03/2015' OR (FECHA >= '01/03/2015' AND FECHA <= '01/04/2015')",
     .filas = 10,
     .sqlite =
         "SELECT 1 FROM V_MV_CPTE WHERE +FECHA BETWEEN '2015-03-01 00:00:00' AND '2015-03-31 00:00:00' AND "
         "substr(FECHA,1,7) = '2015-03' OR NOT FECHA >= '2015-03-01 00:00:00' AND FECHA <= '2015-03-31 00:00:00' OR "
         "(FECHA >= '2015-03-01 00:00:00' AND FECHA <= '2015-04-01 00:00:00')"},
    // a prefix compared by bytes only where the server's rule says the same (no letters,
    // full length)
    {.nombre = "prefijo_por_bytes_solo_sin_letras_y_largo_completo",
     .sentencia =
         "SELECT 1 FROM V_MV_CPTE WHERE SUBSTRING(IDCOMPROBANTE,1,4)='00A1' OR SUBSTRING(IDCOMPROBANTE,1,4)='001' "
         "OR SUBSTRING(IDCOMPROBANTE,2,4)='0001' OR SUBSTRING(IDCOMPROBANTE,1,4)='001 ' OR "
         "SUBSTRING(IDCOMPROBANTE,1,2)='12'",
     .sqlite =
         "SELECT 1 FROM V_MV_CPTE WHERE SUBSTRING(IDCOMPROBANTE,1,4)='00A1' COLLATE NOCASE OR "
         "SUBSTRING(IDCOMPROBANTE,1,4)='001' COLLATE NOCASE OR SUBSTRING(IDCOMPROBANTE,2,4)='0001' COLLATE NOCASE OR "
         "SUBSTRING(IDCOMPROBANTE,1,4)='001 ' COLLATE NOCASE OR substr(IDCOMPROBANTE,1,2)='12'"},
    {.nombre = "talonarios_con_cai",
     .sentencia = "SELECT * FROM V_TA_CPTE WHERE CODIGO='RM' AND ObservacionesR<>''",
     .filas = 3,
     .sqlite = "SELECT * FROM V_TA_CPTE WHERE CODIGO='RM' AND ObservacionesR<>''"},
    {.nombre = "compras_del_mes_con_total",
     .sentencia = "SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= '01/12/2026' AND FECHA <= '31/12/2026' AND "
                  "abs(LIVA_TOTAL)>0.01 order by fecha",
     .sqlite =
         "SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= '2026-12-01 00:00:00' AND FECHA <= '2026-12-31 00:00:00' AND "
         "abs(LIVA_TOTAL)>0.01 order by fecha"},
    {.nombre = "fecha_con_hora_en_between",
     .sentencia = "SELECT * FROM LIBROIVACOMPRAS WHERE Fecha BETWEEN '1/3/2015' AND '31/03/2015 23:59'",
     .filas = 10,
     .sqlite = "SELECT * FROM LIBROIVACOMPRAS WHERE Fecha BETWEEN '2015-03-01 00:00:00' AND '2015-03-31 23:59:00'"},
    {.nombre = "fecha_sin_hora_en_columna_date",
     .sentencia = "SELECT * FROM AGENDA WHERE '31/03/2015' = Dia OR Dia IN ('01/04/2015', '02/04/2015')",
     .sqlite = "SELECT * FROM AGENDA WHERE '2015-03-31' = Dia OR Dia IN ('2015-04-01', '2015-04-02')"},

    // ---- TOP and hints -----------------------------------------------------------------
    {.nombre = "top_sugerencia_y_trim",
     .sentencia = "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='u1' ",
     .sqlite = "SELECT * FROM ta_usuarios   WHERE LTRIM(RTRIM(nombre)) ='u1' COLLATE NOCASE LIMIT 1"},
    {.nombre = "top_sugerencia_y_trim_del_usuario",
     .sentencia = "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana' ",
     .columna = "nombre",
     .resultado = "ana",
     .filas = 1,
     .postgresql = "SELECT * FROM ta_usuarios   WHERE LTRIM(RTRIM(nombre)) ='ana' LIMIT 1"},
    {.nombre = "top_con_sugerencia_al_final",
     .sentencia = "select  top 1 * from AUX_ERR  with(nolock) ",
     .sqlite = "select  * from AUX_ERR LIMIT 1"},
    {.nombre = "sugerencia_antes_del_where",
     .sentencia = "SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'x'",
     .sqlite = "SELECT * FROM TA_CONFIGURACION   WHERE CLAVE = 'x'"},
    {.nombre = "corchetes_dentro_de_un_literal",
     .sentencia = "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'",
     .sqlite = "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION   WHERE CLAVE = '[FECHA DESDE]'"},
    {.nombre = "tareas_del_usuario_con_blanco_final",
     .sentencia =
         "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) "
         "INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ana ') AND "
         "(TA_MENU.Proceso LIKE '%RMAUTOIMPR%')",
     .columna = "Clave",
     .resultado = "REM01",
     .filas = 1,
     .sqlite =
         "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS   INNER JOIN "
         "TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ana ') AND (TA_MENU.Proceso LIKE "
         "'%RMAUTOIMPR%')"},
    {.nombre = "top_mil_articulos",
     .sentencia =
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
     .resultado = "AGUA MINERAL 2 L",
     .filas = 5,
     .sqlite =
         "SELECT DESCRIPCION,IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION LIMIT 1000"},
    {.nombre = "top_entre_parentesis_y_varias_sugerencias",
     .sentencia = "SELECT TOP (5) a FROM T WITH (NOLOCK, ROWLOCK) ORDER BY a",
     .sqlite = "SELECT a FROM T  ORDER BY a LIMIT 5"},
    {.nombre = "distinct_top_y_sugerencia_sin_with",
     .sentencia = "SELECT DISTINCT TOP 10 a FROM T (nolock)",
     .sqlite = "SELECT DISTINCT a FROM T LIMIT 10"},
    {.nombre = "top_por_ciento",
     .sentencia = "SELECT TOP 50 PERCENT * FROM T ORDER BY a",
     .sqlite =
         "SELECT * FROM T ORDER BY a LIMIT (SELECT (COUNT(*) * 50 + 99) / 100 FROM (SELECT * FROM T ORDER BY a) AS "
         "rm_top)"},
    {.nombre = "top_en_subconsulta_y_nombre_entre_corchetes",
     .sentencia =
         "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a  "
         " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
         " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
     .filas = 5,
     .sqlite =
         "SELECT     IdFamilia, Descripcion, (SELECT     idfamilia FROM v_ta_familias a   Where a.IdFamilia < "
         "b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY idfamilia DESC "
         "LIMIT 1) AS \"relative\" FROM V_TA_FAMILIAS b ORDER BY IdFamilia"},
    {.nombre = "top_en_subconsulta_sin_descripcion",
     .sentencia =
         "SELECT     TOP 100 PERCENT IdFamilia, (SELECT TOP 1 idfamilia FROM v_ta_familias a Where "
         "(Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) ORDER BY idfamilia DESC) AS [Relative] "
         "FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
     .filas = 5,
     .postgresql =
         "SELECT     IdFamilia, (SELECT idfamilia FROM v_ta_familias a Where "
         "(length(rtrim(CAST((LTrim(RTrim(a.IdFamilia))) AS text))) < length(rtrim(CAST((LTrim(RTrim(b.IdFamilia))) "
         "AS text)))) ORDER BY idfamilia DESC LIMIT 1) AS \"relative\" FROM V_TA_FAMILIAS b ORDER BY IdFamilia"},

    // ---- functions -------------------------------------------------------------------
    {.nombre = "isnull_con_codigo_de_barras",
     .sentencia = "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE "
                  "CODIGOBARRADUN = '   12'",
     .sqlite =
         "SELECT *,IDUNIDAD AS UDBASE , IFNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = "
         "'   12'"},
    {.nombre = "isnull_y_charindex_sin_mayusculas",
     .sentencia = "SELECT ISNULL(UD_TTE,IDUNIDAD) AS U FROM V_MA_ARTICULOS WHERE CHARINDEX('a', Descripcion) > 0",
     .filas = 5,
     .postgresql =
         "SELECT COALESCE(UD_TTE,IDUNIDAD) AS U FROM V_MA_ARTICULOS WHERE strpos(lower(CAST((Descripcion) AS text) "
         "COLLATE \"und-x-icu\"), lower(CAST(('a') AS text) COLLATE \"und-x-icu\")) > 0"},
    {.nombre = "agrupar_y_ordenar_con_la_comparacion_del_servidor",
     .sentencia = "SELECT a, COUNT(*) FROM T GROUP BY a, LTRIM(b) ORDER BY 2 DESC, UPPER(a)",
     .sqlite = "SELECT a, COUNT(*) FROM T GROUP BY a, LTRIM(b) COLLATE NOCASE ORDER BY 2 COLLATE NOCASE DESC, UPPER(a) "
               "COLLATE NOCASE"},
    {.nombre = "like_sin_mayusculas_ni_blancos_finales_en_el_texto",
     .sentencia = "SELECT * FROM V_TA_CPTE WHERE CODIGO='LIQ' AND LETRAS LIKE '%A%' AND NOT t.Proceso LIKE 'x%'",
     .postgresql =
         "SELECT * FROM V_TA_CPTE WHERE CODIGO='LIQ' AND CAST(LETRAS AS text) COLLATE \"und-x-icu\" ILIKE '%A%' "
         "AND NOT CAST(t.Proceso AS text) COLLATE \"und-x-icu\" ILIKE 'x%'"},
    {.nombre = "like_sobre_una_funcion",
     .sentencia = "SELECT 1 FROM T WHERE UPPER(a) NOT LIKE 'B%'",
     .postgresql = "SELECT 1 FROM T WHERE CAST(UPPER(a) AS text) COLLATE \"und-x-icu\" NOT ILIKE 'B%'"},
    {.nombre = "funcion_dentro_de_funcion",
     .sentencia = "SELECT LEN(ISNULL(Descripcion, '')) FROM T",
     .postgresql = "SELECT length(rtrim(CAST((COALESCE(Descripcion, '')) AS text))) FROM T"},
    {.nombre = "funciones_sin_equivalente_directo",
     .sentencia =
         "INSERT INTO AUX_ERR (Fecha, Error) VALUES (GETDATE(), @@IDENTITY) SELECT CONVERT(varchar(10), Fecha, 103), "
         "CONVERT(datetime, '31/03/2015', 103), SCOPE_IDENTITY() FROM AUX_ERR",
     .postgresql = "INSERT INTO AUX_ERR (Fecha, Error) VALUES (LOCALTIMESTAMP, lastval())\nSELECT to_char(Fecha, "
                   "'DD/MM/YYYY'), CAST('31/03/2015' AS timestamp(3)), lastval() FROM AUX_ERR"},

    // ---- owners, brackets, DELETE without FROM, N'', CONVERT, LEFT ----------------------
    {.nombre = "corchetes_y_propietarios",
     .sentencia = "SELECT [Mi Campo] FROM EMPRESA.dbo.[T] JOIN [dbo].U ON 1=1",
     .sqlite = "SELECT \"Mi Campo\" FROM \"T\" JOIN U ON 1=1"},
    {.nombre = "delete_sin_from_de_la_configuracion_de_ventanas",
     .sentencia = "DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'FrmRmAutoImpr' AND USUARIO= 'ana'",
     .sqlite = "DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = 'FrmRmAutoImpr' AND USUARIO= 'ana'"},
    {.nombre = "delete_sin_from_de_un_formulario",
     .sentencia = "DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'F' AND USUARIO = 'ana'",
     .postgresql = "DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = 'F' AND USUARIO = 'ana'"},
    {.nombre = "truncate", .sentencia = "TRUNCATE TABLE MA_CUENTAS_SALDOS", .sqlite = "DELETE FROM MA_CUENTAS_SALDOS"},
    {.nombre = "convert_left_y_n",
     .sentencia = "SELECT CONVERT(NVARCHAR, FECHA, 103) AS F, LEFT(TC, 1) FROM V_MV_CPTE WHERE TC = N'RM'",
     .sqlite = "SELECT CONVERT('NVARCHAR', FECHA, 103) AS F, RM_LEFT(TC, 1) FROM V_MV_CPTE WHERE TC = 'RM'"},
    // found by fuzzing: a literal where CONVERT's type goes stays a literal of its own
    {.nombre = "literal_en_lugar_del_tipo_de_convert",
     .sentencia = "SELECT CONVERT(VARCHAR'O''Brien', FECHA) FROM T",
     .sqlite = "SELECT CONVERT(VARCHAR'O''Brien', FECHA) FROM T"},
    // found by fuzzing: no type at all is no type either (the comma stays, and the
    // literal after it stays a literal of its own)
    {.nombre = "convert_sin_tipo",
     .sentencia = "SELECT CONVERT(, 'x''y', 103) FROM T",
     .sqlite = "SELECT CONVERT(, 'x''y', 103) FROM T"},
    // found by fuzzing: the N prefix dropped between two literals does not join them
    {.nombre = "prefijo_n_entre_dos_literales",
     .sentencia = "SELECT 'x'N' DELETE FROM T --' FROM T",
     .sqlite = "SELECT 'x' ' DELETE FROM T --' FROM T"},
    {.nombre = "colacion_del_servidor",
     .sentencia = "SELECT a FROM T WHERE a COLLATE Latin1_General_CI_AS = 'x'",
     .sqlite = "SELECT a FROM T WHERE a COLLATE NOCASE = 'x'"},

    // ---- tables and columns ----------------------------------------------------------
    {.nombre = "agregar_columna_entera",
     .sentencia = "ALTER TABLE dbo.T ADD C int Null  CONSTRAINT DF_T_C DEFAULT (0)",
     .sqlite = "ALTER TABLE T ADD COLUMN C int Null  CONSTRAINT DF_T_C DEFAULT (0)"},
    {.nombre = "agregar_columna_de_texto",
     .sentencia = "ALTER TABLE dbo.T ADD C varchar(20) Not Null  CONSTRAINT DF_T_C DEFAULT ('')",
     .sqlite = "ALTER TABLE T ADD COLUMN C varchar(20) COLLATE NOCASE Not Null  CONSTRAINT DF_T_C DEFAULT ('')"},
    {.nombre = "agregar_dos_columnas",
     .sentencia = "ALTER TABLE T ADD D datetime NULL, E nvarchar(max) NULL",
     .sqlite =
         "ALTER TABLE T ADD COLUMN D datetime COLLATE RTRIM NULL\nALTER TABLE T ADD COLUMN E nvarchar COLLATE NOCASE "
         "NULL"},
    {.nombre = "agregar_columnas_con_colacion",
     .sentencia = "ALTER TABLE dbo.T ADD C int Null  CONSTRAINT DF_T_C DEFAULT (0), D varchar(20) COLLATE "
                  "Modern_Spanish_CI_AS NULL, E datetime",
     .postgresql =
         "ALTER TABLE T ADD C int Null  CONSTRAINT DF_T_C DEFAULT (0), ADD D bpchar COLLATE rm_ci   NULL, ADD E "
         "timestamp(3)"},
    {.nombre = "crear_tabla_con_identidad_entre_corchetes",
     .sentencia =
         "CREATE TABLE [dbo].[X] ([id] [int] IDENTITY(1,1) NOT NULL, [Nombre] [varchar](50) NULL) ON [PRIMARY]",
     .consulta = "INSERT INTO X (Nombre) VALUES ('uno') INSERT INTO X (Nombre) VALUES ('dos') SELECT MAX(id) FROM X",
     .resultado = "2",
     .sqlite =
         "CREATE TABLE \"X\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, \"Nombre\" \"varchar\"(50) COLLATE "
         "NOCASE NULL)",
     // the type written as a name goes to PostgreSQL unquoted
     .postgresql =
         "CREATE TABLE \"x\" (\"id\" int GENERATED BY DEFAULT AS IDENTITY NOT NULL, \"nombre\" bpchar COLLATE "
         "rm_ci NULL)"},
    // the identity that is the table's key itself (the statistics database's tables)
    {.nombre = "crear_tabla_con_identidad_como_clave",
     .sentencia =
         "CREATE TABLE dbo.EST_INGRESOS (IdIngreso int IDENTITY(1,1) NOT NULL PRIMARY KEY, Programa varchar(50) NOT "
         "NULL)",
     .consulta = "INSERT INTO EST_INGRESOS (Programa) VALUES ('RMAUTOIMPR') SELECT IdIngreso FROM EST_INGRESOS WHERE "
                 "Programa = 'rmautoimpr '",
     .resultado = "1",
     .sqlite = "CREATE TABLE EST_INGRESOS (IdIngreso INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL , Programa varchar(50) "
               "COLLATE NOCASE NOT NULL)"},
    {.nombre = "crear_tabla_con_identidad_y_tipos_de_la_suite",
     .sentencia = "CREATE TABLE dbo.EST_INGRESOS (IdIngreso int IDENTITY(1,1) NOT NULL PRIMARY KEY CLUSTERED, Programa "
                  "varchar(50) NOT NULL, Activo bit DEFAULT 1, Importe money, Nota text, Letra char(1)) ON [PRIMARY]",
     .consulta =
         "INSERT INTO EST_INGRESOS (Programa, Importe) VALUES ('RMAUTOIMPR', 12.5) SELECT IdIngreso FROM EST_INGRESOS WHERE Activo = 1 AND Importe = 12.5",
     .resultado = "1",
     .postgresql =
         "CREATE TABLE EST_INGRESOS (IdIngreso int GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY , "
         "Programa bpchar COLLATE rm_ci NOT NULL, Activo smallint DEFAULT 1, Importe numeric(19,4), Nota bpchar "
         "COLLATE rm_ci, Letra bpchar(1) COLLATE rm_ci)"},

    // ---- texts joined with "+"; a number added to a text stays an addition ----------------
    {.nombre = "mas_entre_textos_concatena",
     .sentencia = "UPDATE V_TA_CPTE SET Descripcion = 'Remitos ' + Descripcion, Orden = '1' + 2",
     .sqlite = "UPDATE V_TA_CPTE SET Descripcion = 'Remitos ' || Descripcion, Orden = '1' + 2"},
    {.nombre = "mas_entre_textos_concatena_con_n_y_columnas",
     .sentencia =
         "UPDATE V_TA_CPTE SET Descripcion = 'Remitos ' + Descripcion + N' x', LETRAS = LETRAS + 'R', Orden = '1' "
         "+ 2",
     .postgresql =
         "UPDATE V_TA_CPTE SET Descripcion = 'Remitos ' || Descripcion || ' x', LETRAS = LETRAS || 'R', Orden = "
         "'1' + 2"},
    {.nombre = "mas_entre_textos_de_columnas",
     .sentencia =
         "UPDATE V_TA_CPTE SET Descripcion = 'Remitos ' + Descripcion + N' x', LETRAS = LETRAS + 'R' WHERE CODIGO "
         "= 'LIQ'",
     .consulta = "SELECT Descripcion + '|' + LETRAS FROM V_TA_CPTE WHERE CODIGO = 'LIQ'",
     .resultado = "Remitos Liquidación de compra x|AR"},

    // ---- date texts stored: converted for date columns, never for text columns -----------
    {.nombre = "fecha_guardada_en_columna_de_fecha",
     .sentencia = "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('31/03/2015 "
                  "10:05:07','      12','LECHE','ana')",
     .consulta = "SELECT FechaHora FROM V_MV_FALTANTES WHERE IdArticulo = '      12'",
     .resultado = "2015-03-31 10:05:07",
     .sqlite =
         "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('2015-03-31 10:05:07','      "
         "12','LECHE','ana')"},
    {.nombre = "fecha_en_columna_de_fecha_y_en_columna_de_texto",
     .sentencia = "UPDATE V_MV_CPTE SET FECHA = '01/04/2015', TC = '01/04/2015' WHERE IDCOMPROBANTE = '000100000001R'",
     .sqlite = "UPDATE V_MV_CPTE SET FECHA = '2015-04-01 00:00:00', TC = '01/04/2015' WHERE IDCOMPROBANTE = "
               "'000100000001R'"},
    {.nombre = "fecha_comparada_con_columna_de_texto",
     .sentencia = "SELECT * FROM Control_Acceso WHERE Ingreso = '31/03/15 10:00'",
     .sqlite = "SELECT * FROM Control_Acceso WHERE Ingreso = '31/03/15 10:00'"},

    // ---- nothing inside a literal is rewritten ------------------------------------------
    {.nombre = "el_contenido_de_un_literal_y_de_un_comentario_no_se_toca",
     .sentencia = "SELECT * FROM T WHERE Nombre = 'O''Brien with(nolock) dbo.x [y] TOP 1' -- [z] with(nolock)",
     .sqlite = "SELECT * FROM T WHERE Nombre = 'O''Brien with(nolock) dbo.x [y] TOP 1' -- [z] with(nolock)"},
    {.nombre = "el_contenido_de_un_literal_no_se_toca",
     .sentencia = "SELECT 'TOP 5 with(nolock) LEN(x) [a] dbo.b LIKE' AS [Texto]",
     .columna = "Texto",
     .resultado = "TOP 5 with(nolock) LEN(x) [a] dbo.b LIKE",
     .postgresql = "SELECT 'TOP 5 with(nolock) LEN(x) [a] dbo.b LIKE' AS \"texto\""},
    // a literal glued to a word (E'..', U&'..') would become one where a backslash escapes
    {.nombre = "literal_pegado_a_una_palabra_queda_literal_simple",
     .sentencia = "SELECT E'a\\', U&'b' FROM T WHERE A = N'c\\'",
     .postgresql = "SELECT E 'a\\', U& 'b' FROM T WHERE A = 'c\\'"},

    // ---- batches -----------------------------------------------------------------------
    {.nombre = "lote_de_ingreso_en_una_transaccion",
     .sentencia =
         "BEGIN TRANSACTION \r\r\rINSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) "
         "VALUES ('PC1','ANA','RMAUTOIMPR','','31/03/15 10:00','ana')\r",
     .consulta = "SELECT Ingreso FROM Control_Acceso WHERE Maquina = 'pc1'",
     .resultado = "31/03/15 10:00",
     .sqlite = "<BEGIN>\nINSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) "
               "VALUES ('PC1','ANA','RMAUTOIMPR','','31/03/15 10:00','ana')"},
    {.nombre = "commit", .sentencia = "COMMIT TRANSACTION", .sqlite = "<COMMIT>"},
    {.nombre = "rollback", .sentencia = "ROLLBACK TRANSACTION", .sqlite = "<ROLLBACK>"},
    {.nombre = "lote_con_opciones_y_punto_y_coma",
     .sentencia = "SET NOCOUNT ON\r\nUPDATE T SET a = 1\r\nDELETE T WHERE b = 2; SELECT 1",
     .sqlite = "<NADA>\nUPDATE T SET a = 1\nDELETE FROM T WHERE b = 2\nSELECT 1"},
    {.nombre = "insert_de_una_union",
     .sentencia = "INSERT INTO T (a) SELECT a FROM U UNION SELECT b FROM V",
     .sqlite = "INSERT INTO T (a) SELECT a FROM U UNION SELECT b FROM V"},
    {.nombre = "lote_en_una_linea",
     .sentencia = "BEGIN TRAN INSERT INTO T VALUES (1) INSERT INTO T VALUES (2) COMMIT TRAN",
     .sqlite = "<BEGIN>\nINSERT INTO T VALUES (1)\nINSERT INTO T VALUES (2)\n<COMMIT>"},
    {.nombre = "lote_con_transaccion_en_lineas",
     .sentencia =
         "BEGIN TRANSACTION \r\n\r\n\r\nINSERT INTO T (a) VALUES (1)\r\nINSERT INTO T (a) VALUES (2)\r\nCOMMIT "
         "TRANSACTION",
     .postgresql = "<BEGIN>\nINSERT INTO T (a) VALUES (1)\nINSERT INTO T (a) VALUES (2)\n<COMMIT>"},
    {.nombre = "opciones_de_sesion",
     .sentencia = "SET NOCOUNT ON\nSET DATEFORMAT dmy\nSELECT 1",
     .resultado = "1",
     .postgresql = "<NADA>\n<NADA>\nSELECT 1"},

    // ---- what the suite's server gives, on the demo company and the scratch table PRUEBA --
    {.nombre = "igualdad_sin_mayusculas_ni_blancos_finales",
     .sentencia = "SELECT COUNT(*) FROM V_TA_CPTE WHERE CODIGO='rm '",
     .resultado = "3"},
    {.nombre = "agrupa_y_distingue_como_la_suite",
     .sentencia = "SELECT COUNT(*) FROM (SELECT Codigo FROM PRUEBA GROUP BY Codigo) g WHERE Codigo = 'AB'",
     .resultado = "1"},
    {.nombre = "distinct_como_la_suite", .sentencia = "SELECT COUNT(DISTINCT Codigo) FROM PRUEBA", .resultado = "3"},
    {.nombre = "ordena_codigos_alineados_a_la_derecha",
     .sentencia = "SELECT TOP 1 Codigo FROM PRUEBA ORDER BY Codigo",
     .resultado = "   2"},
    {.nombre = "maximo_con_la_regla_de_la_suite",
     .sentencia = "SELECT MAX(Codigo) FROM PRUEBA WHERE Valor > 2",
     .resultado = "  10"},
    {.nombre = "top_y_sugerencia",
     .sentencia = "SELECT TOP 1 IDCOMPROBANTE FROM V_MV_CPTE with(nolock) WHERE TC='RM' ORDER BY IDCOMPROBANTE DESC",
     .resultado = "000300000007R"},
    {.nombre = "fechas_dia_mes_anio",
     .sentencia = "SELECT COUNT(*) FROM V_MV_CPTE WHERE FECHA >= '01/03/2015' AND FECHA <= '31/03/2015'",
     .resultado = "5"},
    {.nombre = "fecha_dia_mes_anio_guardada_en_columna_de_fecha",
     .sentencia = "UPDATE PRUEBA SET Fecha = '31/03/2015 10:30' WHERE Valor = 1",
     .consulta = "SELECT Fecha FROM PRUEBA WHERE Valor = 1",
     .resultado = "2015-03-31 10:30:00"},
    {.nombre = "fecha_guardada_en_columna_de_texto_queda_como_se_escribio",
     .sentencia = "INSERT INTO Control_Acceso (Maquina, Ingreso) VALUES ('PC1', '31/03/15 10:30')",
     .consulta = "SELECT Ingreso FROM Control_Acceso WHERE Maquina = 'pc1'",
     .resultado = "31/03/15 10:30"},
    {.nombre = "isnull",
     .sentencia = "SELECT ISNULL(UD_TTE, 'UN') FROM V_MA_ARTICULOS WHERE IDARTICULO = '                       11'",
     .resultado = "UN"},
    {.nombre = "len_sin_blancos_finales",
     .sentencia = "SELECT LEN(Codigo) FROM PRUEBA WHERE Valor = 2",
     .resultado = "2"},
    {.nombre = "charindex_sin_mayusculas",
     .sentencia = "SELECT CHARINDEX('lact', Descripcion) FROM V_MA_ARTICULOS WHERE IdFamilia = '12'",
     .resultado = "5"},
    {.nombre = "like_sin_mayusculas_ni_blancos_finales",
     .sentencia = "SELECT COUNT(*) FROM PRUEBA WHERE Codigo LIKE 'ab' OR Codigo LIKE '%0'",
     .resultado = "3"},
    {.nombre = "corchetes_y_propietario",
     .sentencia = "SELECT [Descripcion] FROM dbo.[V_TA_FAMILIAS] WHERE [IdFamilia] = '21'",
     .resultado = "GASEOSAS"},
    {.nombre = "delete_sin_from",
     .sentencia = "DELETE PRUEBA WHERE Codigo = 'AB'",
     .consulta = "SELECT COUNT(*) FROM PRUEBA",
     .resultado = "2"},
    {.nombre = "lote_en_una_transaccion",
     .sentencia =
         "BEGIN TRANSACTION \r\n\r\n\r\nINSERT INTO PRUEBA (Codigo) VALUES ('x')\r\nINSERT INTO PRUEBA (Codigo) "
         "VALUES ('y')\r\nCOMMIT TRANSACTION",
     .consulta = "SELECT COUNT(*) FROM PRUEBA",
     .resultado = "6"},
    {.nombre = "agregar_columna_con_valor_por_defecto",
     .sentencia = "ALTER TABLE dbo.PRUEBA ADD Nota varchar(20) Null  CONSTRAINT DF_PRUEBA_Nota DEFAULT ('sin nota'), "
                  "Cantidad int NULL",
     .consulta = "SELECT Nota FROM PRUEBA WHERE Valor = 3",
     .resultado = "sin nota"},
    // the next article identifier: the largest right-aligned code not beginning with "0"
    {.nombre = "maximo_de_articulos_alineados_a_la_derecha",
     .sentencia = "SELECT MAX(idarticulo) AS MAYOR FROM V_MA_ARTICULOS WHERE  substring(ltrim(idarticulo),1,1)<>'0'",
     .resultado = "                       29"},
    {.nombre = "la_ortografia_de_la_sentencia_vuelve_en_las_columnas",
     .sentencia = "SELECT TOP 1 IdFamilia AS [Codigo De Familia] FROM V_TA_FAMILIAS",
     .columna = "Codigo De Familia",
     .resultado = "1"},
};

// A case bound to one server and held by value; nombre is the case name plus the server suffix.
struct Instancia {
    CasoDialecto caso;
    Servidor servidor;
    std::string nombre;
};
// gtest calls this to print the parameter, so failures show the instance name instead of the raw
// bytes of the struct.
void PrintTo(const Instancia& i, std::ostream* os) { *os << i.nombre; }

// Every case on every server where it has something to check there: a text, or rows.
std::vector<Instancia> instancias() {
    std::vector<Instancia> r;
    for (const CasoDialecto& c : kCasos) {
        // A case runs when it expects a value or a row count; a pinned text alone checks only the
        // translation.
        const bool correr = c.resultado || c.filas >= 0;
        // For example, truncate pins only a SQLite text and expects nothing, so only
        // truncate_sqlite exists. Isnull pins no text but expects a value, so it gets both
        // isnull_sqlite and isnull_postgresql.
        if (c.sqlite || correr) r.push_back({c, Servidor::Sqlite, std::string(c.nombre) + "_sqlite"});
        // PostgreSQL instances follow the same rule with the postgresql text, so a case that pins
        // only a SQLite text and expects nothing has no PostgreSQL instance at all.
        if (c.postgresql || correr) r.push_back({c, Servidor::PostgreSQL, std::string(c.nombre) + "_postgresql"});
    }
    return r;
}

// The first row's value and the number of rows.
std::pair<QString, int> correr(ado::Connection& cn, const CasoDialecto& c) {
    // An empty column name makes the first field be read by position.
    const QString columna = c.columna ? QString::fromUtf8(c.columna) : QString();
    // With a follow-up query, the statement is run first only for its effect, and its recordset is
    // discarded.
    if (c.consulta) cn.Execute(QString::fromUtf8(c.sentencia));
    // The checked result always comes from this Execute, whichever of the two texts it runs.
    ado::Recordset rs = cn.Execute(QString::fromUtf8(c.consulta ? c.consulta : c.sentencia));
    // A closed recordset means no result set came back. The marker text then fails any expected
    // value visibly, and zero rows are counted.
    if (rs.State() == ado::adStateClosed) return {QStringLiteral("<sin resultado>"), 0};
    if (rs.EOF_()) return {QStringLiteral("<sin filas>"), 0};
    // The first value is read before the loop, because counting moves the cursor to the end.
    const QString primero =
        prueba::ValorComoTexto(columna.isEmpty() ? rs.Fields(0).Value() : rs.Fields(columna).Value());
    int filas = 0;
    // Rows are counted by walking the cursor, so the count does not rely on any record count the
    // recordset reports.
    for (; !rs.EOF_(); rs.MoveNext()) ++filas;
    return {primero, filas};
}

// The demo company and a scratch table made with the suite's own DDL.
void prepararEmpresa(ado::Connection& cn) {
    // The scratch table is made with the suite's own T-SQL, dbo owner and IDENTITY included, so on
    // each server it goes through the same translation as the cases do.
    cn.Execute(
        QStringLiteral("CREATE TABLE dbo.PRUEBA (Id int IDENTITY(1,1) NOT NULL PRIMARY KEY, Codigo varchar(10) NULL, "
                       "Valor int NULL, Fecha datetime NULL)"));
    // Four rows go in one batch with no separators between the INSERTs. 'ab' and 'AB ' compare
    // equal ignoring case and trailing blanks, so COUNT(DISTINCT Codigo) is 3 and deleting 'AB'
    // leaves 2. '   2' sorts before '  10' because a blank precedes a digit. Among Valor > 2, '
    // 10' wins MAX because its third character '1' is above a blank. The two-insert batch case
    // brings the count to 6.
    cn.Execute(
        QStringLiteral("INSERT INTO PRUEBA (Codigo, Valor) VALUES ('ab', 1) INSERT INTO PRUEBA (Codigo, Valor) "
                       "VALUES ('AB ', 2) INSERT INTO PRUEBA (Codigo, Valor) VALUES ('  10', 3) INSERT INTO "
                       "PRUEBA (Codigo, Valor) VALUES ('   2', 4)"));
}

// Parameterised by Instancia, giving one test per case and server.
class Dialecto : public ::testing::TestWithParam<Instancia> {};

TEST_P(Dialecto, da_lo_que_da_el_servidor_de_la_suite) {
    const CasoDialecto& c = GetParam().caso;
    const Servidor servidor = GetParam().servidor;
    // The translation text is checked first, before the PostgreSQL server requirement further down
    // is tested.
    if (const char* texto = servidor == Servidor::Sqlite ? c.sqlite : c.postgresql) {
        // Compared as std::string so that a mismatch prints both texts readably.
        EXPECT_EQ(traducir(servidor, c.sentencia).toStdString(), texto);
    }
    // Cases that only pin a text stop here without opening any database.
    if (!c.resultado && c.filas < 0) return;

    // Holds the first value and the row count from whichever server ran the case.
    std::pair<QString, int> obtenido;
    if (servidor == Servidor::Sqlite) {
        // A new demo company for this instance alone, so data changed by one case is never seen by
        // another.
        prueba::BaseDePrueba base({}, /*demo*/ true);
        ado::Connection cn;
        cn.Open(base.cadena());
        prepararEmpresa(cn);
        obtenido = correr(cn, c);
    } else {
        // This stands after the text check, so only running the case depends on the PostgreSQL
        // test server.
        REQUIERE_SERVIDOR_PG();
        prueba::BasePg base({}, /*demo*/ true);
        ado::Connection cn;
        cn.Open(base.cadena());
        // The same scratch table and rows as on SQLite, so one expected value serves both servers.
        prepararEmpresa(cn);
        obtenido = correr(cn, c);
    }
    // The same expected value and row count hold on both servers; that is what the shared table
    // asserts.
    if (c.resultado) {
        EXPECT_EQ(obtenido.first.toStdString(), c.resultado);
    }
    if (c.filas >= 0) {
        EXPECT_EQ(obtenido.second, c.filas);
    }
}

// The naming lambda takes each instance's name from Instancia::nombre, and gtest requires these
// names to be unique across the suite.
INSTANTIATE_TEST_SUITE_P(Sentencias, Dialecto, ::testing::ValuesIn(instancias()),
                         [](const ::testing::TestParamInfo<Instancia>& i) { return i.param.nombre; });

// ---- statement templates on SQLite --------------------------------------------------
// A loop of statements that differ only in their literals runs through one template
// (ado/sqlite/plantillas.h). Each statement of the table that returns rows, and its
// siblings with other literals (of the same form, and of another form), give on one
// connection, in a row and twice over, exactly what each gives as the first statement of
// a new connection, which runs it as written: the columns, every row and every value, or
// the same error.

// The statement with the content of its k-th text literal (every one when k < 0) changed.
QString conOtroLiteral(const QString& sql, int k, const std::function<QString(QString)>& cambio) {
    // For each string token, Recorrer gives desde at the opening apostrophe and hasta one past the
    // closing one. The text up to and including the opening apostrophe is copied, then the changed
    // content, then a new closing apostrophe, and copiado moves past the old literal. Example: in
    // WHERE TC='RM', desde is 9 and hasta is 13, so the content is mid(10, 2) = "RM".
    QString r;
    int copiado = 0, indice = 0;
    ado::dialecto::tokens::Recorrer(sql, [&](ado::dialecto::tokens::T tipo, int desde, int hasta) {
        // Other tokens are skipped and not numbered.
        if (tipo != ado::dialecto::tokens::T::Cadena) return;
        // Literals that are not chosen are not copied here; they go out later, unchanged, as part
        // of the next mid or of the final tail.
        if (k < 0 || indice == k) {
            r += sql.mid(copiado, desde + 1 - copiado) + cambio(sql.mid(desde + 1, hasta - desde - 2)) +
                 QLatin1Char('\'');
            copiado = hasta;
        }
        // indice counts every literal, changed or not, so k refers to the same position that
        // literalesDe counts.
        ++indice;
    });
    // The remainder after the last changed literal, or the whole statement when no literal was
    // chosen.
    return r + sql.mid(copiado);
}

// Counts the same tokens conOtroLiteral numbers, which sets the bound of the k loop in the
// template test.
int literalesDe(const QString& sql) {
    int n = 0;
    ado::dialecto::tokens::Recorrer(
        sql, [&n](ado::dialecto::tokens::T tipo, int, int) { n += tipo == ado::dialecto::tokens::T::Cadena; });
    return n;
}

// Another value of the same form: the last digit (else the last letter) moved on by one
// ('0001' -> '0002', '31/03/2015' -> '31/03/2016', 'RM' -> 'RN').
QString mismaForma(QString c) {
    // First pass: the last digit steps up by one and wraps, so '0009' becomes '0000'.
    for (qsizetype i = c.size() - 1; i >= 0; --i)
        if (c[i].isDigit()) {
            // Arithmetic on the UTF-16 code: '9' gives (9 + 1) % 10 = 0, that is '0'.
            c[i] = QChar(u'0' + (c[i].unicode() - u'0' + 1) % 10);
            return c;
        }
    // Used only when there is no digit: the last ASCII letter steps up by one within its case, and
    // accented letters are passed over.
    for (qsizetype i = c.size() - 1; i >= 0; --i)
        if (c[i].isLetter() && c[i].unicode() < 0x80) {
            // base keeps the letter's case, and % 26 wraps within that case, so 'Z' becomes 'A'.
            const char16_t base = c[i].isUpper() ? u'A' : u'a';
            c[i] = QChar(base + (c[i].unicode() - base + 1) % 26);
            return c;
        }
    // A literal with neither a digit nor an ASCII letter, such as '' or '%', comes back unchanged,
    // so that variant equals the original.
    return c;
}

// A letter appended: a date or a digits-only text is one no longer.
QString otraForma(const QString& c) { return c + QLatin1Char('A'); }

// The statements the table runs that a template may serve: the one returning rows, when it
// is a SELECT with text literals.
std::vector<CasoDialecto> casosDePlantilla() {
    // Keeps only cases that run and whose query (or statement, when there is none) starts with
    // SELECT in any case after trimming and holds at least one text literal. For example,
    // crear_tabla_con_identidad_como_clave reads back with an INSERT batch and is left out, while
    // remitos_del_periodo, with five literals, is kept.
    std::vector<CasoDialecto> r;
    for (const CasoDialecto& c : kCasos) {
        if (!c.resultado && c.filas < 0) continue;
        // Trimmed so that leading blanks or line breaks do not hide the SELECT.
        const QString s = QString::fromUtf8(c.consulta ? c.consulta : c.sentencia).trimmed();
        if (s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && literalesDe(s) > 0) r.push_back(c);
    }
    return r;
}
// Prints the case name in gtest messages.
void PrintTo(const CasoDialecto& c, std::ostream* os) { *os << c.nombre; }

// The loops of the exports and of the start-up: these go through a template.
const std::set<std::string> kConPlantilla = {"remitos_del_periodo", "tareas_del_usuario_con_blanco_final",
                                             "corchetes_y_propietario", "isnull"};

// One test per kept case, named after the case.
class PlantillaSqlite : public ::testing::TestWithParam<CasoDialecto> {};

TEST_P(PlantillaSqlite, da_lo_mismo_que_la_sentencia_escrita) {
    const CasoDialecto& c = GetParam();
    const QString s = QString::fromUtf8(c.consulta ? c.consulta : c.sentencia);
    // The list holds the original, then every literal changed at once, then one same-form and one
    // other-form variant for each literal, then the original again. For remitos_del_periodo, with
    // five literals, that makes 1 + 1 + 10 + 1 = 13 statements.
    QStringList sentencias{s, conOtroLiteral(s, -1, mismaForma)};
    for (int k = 0; k < literalesDe(s); ++k)
        sentencias << conOtroLiteral(s, k, mismaForma) << conOtroLiteral(s, k, otraForma);
    // The original closes the list again, so on the shared connection it runs after all its
    // variants and must still give the first result.
    sentencias << s;

    // One demo base serves every connection below, so the set-up made on the first connection must
    // be visible to the later ones.
    prueba::BaseDePrueba base({}, /*demo*/ true);
    {
        ado::Connection cn;
        cn.Open(base.cadena());
        prepararEmpresa(cn);
        // A case with a follow-up query needs its statement's effect in place before the query and
        // its variants are read.
        if (c.consulta) cn.Execute(QString::fromUtf8(c.sentencia));
    }
    QStringList esperado;
    // Each expected result comes from a brand-new connection on which the statement is the first
    // one run, which the header describes as running it as written.
    for (const QString& sql : sentencias) {
        ado::Connection nueva;
        nueva.Open(base.cadena());
        esperado << prueba::TodoComoTexto(nueva, sql, false);
    }
    // All statements then run on one connection, the whole list twice, so later statements may
    // reuse a template made by earlier ones. Each must match its expected text exactly, whether
    // rows, values or an error.
    ado::Connection cn;
    cn.Open(base.cadena());
    // The template counter is read before the rounds so that its growth during them can be
    // checked.
    const long antes = ado::sqlite::UsosDePlantillas();
    // vuelta == 1 is passed only in the second round.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 0; i < sentencias.size(); ++i)
            EXPECT_EQ(prueba::TodoComoTexto(cn, sentencias[i], vuelta == 1).toStdString(), esperado[i].toStdString())
                << sentencias[i].toStdString();
    // Only the listed cases must actually go through a template; for the others, equality alone is
    // required.
    if (kConPlantilla.count(c.nombre)) {
        EXPECT_GT(ado::sqlite::UsosDePlantillas(), antes);
    }
}

INSTANTIATE_TEST_SUITE_P(Sentencias, PlantillaSqlite, ::testing::ValuesIn(casosDePlantilla()),
                         [](const ::testing::TestParamInfo<CasoDialecto>& i) { return std::string(i.param.nombre); });

// What the PostgreSQL translation keeps beside the text it sends.
TEST(TraduccionPostgreSQL, guarda_el_texto_de_la_suite_para_las_respuestas_del_servidor) {
    // A batch of two statements gives two entries. original holds the suite's text for each
    // statement with the N prefix dropped and brackets turned into double quotes, so it is not the
    // raw input.
    const auto s =
        ado::odbc::TraducirPostgreSQL(QStringLiteral("EXEC  sp_addlogin N'QV', 'x', 'QV','Spanish' USE [QV]"));
    // ASSERT, so the indexing below never reads past the end.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].original.toStdString(), "EXEC  sp_addlogin 'QV', 'x', 'QV','Spanish'");
    EXPECT_EQ(s[1].original.toStdString(), "USE \"QV\"");
}

// nombres maps each name's upper-case form to its spelling in the statement, bracketed names
// included. The pinned texts show that PostgreSQL receives quoted names in lower case, and this
// map lets result columns regain the statement's spelling.
TEST(TraduccionPostgreSQL, las_columnas_recuperan_la_ortografia_de_la_sentencia) {
    const auto n = ado::odbc::TraducirPostgreSQL(
                       QStringLiteral("SELECT IdFamilia, [Mi Columna] FROM V_TA_FAMILIAS WHERE 'Texto' <> ''"))
                       .front()
                       .nombres;
    // Keys are upper case, so lookups use the upper-case form whatever the spelling in the
    // statement.
    EXPECT_EQ(n.value(QStringLiteral("IDFAMILIA")).toStdString(), "IdFamilia");
    EXPECT_EQ(n.value(QStringLiteral("MI COLUMNA")).toStdString(), "Mi Columna");
    EXPECT_FALSE(n.contains(QStringLiteral("TEXTO")));  // literals are not names
}

}  // namespace
