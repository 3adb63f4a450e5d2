// The sqlite provider keeps the translation and the prepared statement of a text it has
// run: the same text run again on the same connection gives what a new connection gives
// (rows, column names and types, errors), also after the data, the schema or the
// declared type of a column changed in between, and with two recordsets of the same
// text open at once.
#include <gtest/gtest.h>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/error.h"
#include "base/reloj.h"
#include "tests/common/base_prueba.h"

namespace {

// Columns as "name:type", then every row as "v1|v2", or the error's number and text.
std::string resultado(ado::Connection& cn, const QString& sql) {
    try {
        ado::Recordset rs;
        rs.Open(sql, cn);
        QStringList r;
        QStringList columnas;
        for (int i = 0; i < rs.FieldCount(); ++i)
            columnas << rs.Fields(i).Name() + QLatin1Char(':') + QString::number(rs.Fields(i).Type());
        r << columnas.join(QLatin1Char(' '));
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const base::Variant v = rs.Fields(i).Value();
                f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            r << f.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(',')).toStdString();
    } catch (const base::Error& e) {
        return "error " + std::to_string(e.Number) + ": " + e.Description.toStdString();
    }
}

const char* kDatos =
    "INSERT INTO V_TA_CPTE (CODIGO, LETRAS, CpteDGIA, A_SUC_DEFAULT, ObservacionesR) VALUES ('LIQ', 'A', '60', 7, 'x');"
    "INSERT INTO V_TA_CPTE (CODIGO, LETRAS, CpteDGIA, A_SUC_DEFAULT, ObservacionesR) VALUES ('rm ', 'AB', NULL, 1, '');"
    "INSERT INTO TA_TIPODOCUMENTO (Codigo, Descripcion) VALUES ('80', 'CUIT');"
    "INSERT INTO TA_TIPODOCUMENTO (Codigo, Descripcion) VALUES (' 96', NULL);"
    "INSERT INTO LIBROIVACOMPRAS (Fecha, TC, Letra, Sucursal, Numero, Liva_Total) VALUES "
    "('2015-03-31', 'FCC', 'A', '0001', '00000001', 121.5);"
    "INSERT INTO LIBROIVACOMPRAS (Fecha, TC, Letra, Sucursal, Numero, Liva_Total) VALUES "
    "('2015-04-01', 'NCC', 'B', '0002', '00000002', -10);";

// The suite's statements and the dialect's constructs: lookups with and without a row,
// NULLs, dates read day-month-year, TOP, LIKE, functions of the server, expressions
// typed by their first value, and statements refused when prepared or when run.
const char* const kSentencias[] = {
    "SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='LIQ'  AND  CODIGO='LIQ' AND LETRAS LIKE "
    "'%A%' AND (CpteDGIA <>'' OR NOT CPTEDGIA IS NULL) AND (A_SUC_DEFAULT='7') ",
    "SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='LIQ'  AND  CODIGO='LIQ' AND LETRAS LIKE "
    "'%A%' AND (CpteDGIA <>'' OR NOT CPTEDGIA IS NULL) AND (A_SUC_DEFAULT='8') ",
    "SELECT TOP 1 * FROM TA_TIPODOCUMENTO with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='96' ",
    "SELECT TOP 1 * FROM TA_TIPODOCUMENTO with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1' ",
    "SELECT CODIGO, CpteDGIA FROM V_TA_CPTE WHERE CODIGO = 'RM' AND ObservacionesR = ''",
    "SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= '01/03/2015' AND FECHA <= '31/03/2015' AND abs(LIVA_TOTAL)>0.01 "
    "order by fecha",
    "SELECT Numero, Liva_Total * 2, ISNULL(NULL, Letra), LEFT(Sucursal, 2) FROM LIBROIVACOMPRAS ORDER BY Fecha",
    "SELECT COUNT(*), MIN(CODIGO) FROM V_TA_CPTE GROUP BY LETRAS ORDER BY 2",
    "SELECT CONVERT(datetime, '31/03/2015', 103), GETDATE()",
    "SELECT NoHay FROM V_TA_CPTE",
    "SELECT * FROM NoExiste",
    "SELECT abs(-9223372036854775807 - 1)",
};

TEST(SentenciasReusables, la_misma_sentencia_otra_vez_da_lo_que_da_en_una_conexion_nueva) {
    prueba::BaseDePrueba base;
    base.Ejecutar(kDatos);
    base::Reloj::Fijar(QDateTime(QDate(2015, 3, 31), QTime(10, 0)));
    ado::Connection cn;
    cn.Open(base.cadena());
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const char* s : kSentencias) {
            const QString sql = QString::fromUtf8(s);
            ado::Connection nueva;
            nueva.Open(base.cadena());
            const std::string esperado = resultado(nueva, sql);
            // the first run prepares it, the next ones take it again
            for (int vez = 0; vez < 3; ++vez) EXPECT_EQ(resultado(cn, sql), esperado) << s << " (vez " << vez << ")";
        }
}

TEST(SentenciasReusables, ve_los_cambios_de_datos_y_de_esquema_hechos_entre_dos_usos) {
    prueba::BaseDePrueba base;
    base.Ejecutar(kDatos);
    ado::Connection cn;
    cn.Open(base.cadena());
    const QString lookup =
        QStringLiteral("SELECT TOP 1 * FROM TA_TIPODOCUMENTO with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='80' ");
    const QString todo = QStringLiteral("SELECT * FROM AGENDA_PRUEBA");
    const QString fecha = QStringLiteral("SELECT Nota FROM AGENDA_PRUEBA WHERE Dia = '31/03/2015'");
    base.Ejecutar(
        "CREATE TABLE AGENDA_PRUEBA (Dia VARCHAR(20), Nota VARCHAR(10));"
        "INSERT INTO AGENDA_PRUEBA VALUES ('31/03/2015', 'texto');");
    EXPECT_EQ(resultado(cn, lookup), "Codigo:200 Descripcion:200,80|CUIT");
    EXPECT_EQ(resultado(cn, todo), "Dia:200 Nota:200,31/03/2015|texto");
    EXPECT_EQ(resultado(cn, fecha), "Nota:200,texto");

    // another connection changes the row, adds a column, and declares the day a date
    base.Ejecutar(
        "UPDATE TA_TIPODOCUMENTO SET Descripcion = 'C.U.I.T.' WHERE Codigo = '80';"
        "DROP TABLE AGENDA_PRUEBA;"
        "CREATE TABLE AGENDA_PRUEBA (Dia DATE, Nota VARCHAR(10), Hora VARCHAR(5));"
        "INSERT INTO AGENDA_PRUEBA VALUES ('2015-03-31', 'fecha', '10:00');");
    EXPECT_EQ(resultado(cn, lookup), "Codigo:200 Descripcion:200,80|C.U.I.T.");
    EXPECT_EQ(resultado(cn, todo), "Dia:7 Nota:200 Hora:200,31/03/2015|fecha|10:00");
    // the date text is now read day-month-year for the DATE column
    EXPECT_EQ(resultado(cn, fecha), "Nota:200,fecha");

    base.Ejecutar("DROP TABLE AGENDA_PRUEBA;");
    EXPECT_EQ(resultado(cn, todo).rfind("error ", 0), 0u) << resultado(cn, todo);
}

TEST(SentenciasReusables, dos_recordsets_de_la_misma_sentencia_abiertos_a_la_vez) {
    prueba::BaseDePrueba base;
    base.Ejecutar(kDatos);
    ado::Connection cn;
    cn.Open(base.cadena());
    const QString sql = QStringLiteral("SELECT Numero FROM LIBROIVACOMPRAS ORDER BY Fecha");
    EXPECT_EQ(resultado(cn, sql), "Numero:200,00000001,00000002");
    ado::Recordset primero;
    primero.Open(sql, cn);
    ASSERT_FALSE(primero.EOF_());
    EXPECT_EQ(primero.Fields(0).Value().toString(), QStringLiteral("00000001"));
    // the second one reads the whole table while the first stays on its first row
    EXPECT_EQ(resultado(cn, sql), "Numero:200,00000001,00000002");
    primero.MoveNext();
    ASSERT_FALSE(primero.EOF_());
    EXPECT_EQ(primero.Fields(0).Value().toString(), QStringLiteral("00000002"));
    primero.MoveNext();
    EXPECT_TRUE(primero.EOF_());
    primero.Close();
    EXPECT_EQ(resultado(cn, sql), "Numero:200,00000001,00000002");
}

}  // namespace
