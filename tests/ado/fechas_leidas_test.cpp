// Date columns read from SQLite text: each value equals what the text gives read as a
// whole text (LeerMomento on the column's text, then the local date and time), for odd
// texts too, whether a text repeats the one before it in the column, alternates with
// others or comes back later.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <iterator>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/sqlite/fechas.h"
#include "tests/common/base_prueba.h"

namespace {

// The value a date column's text gives when converted on its own.
base::Variant ComoTexto(const QString& texto) {
    ado::sqlite::Momento m;
    if (ado::sqlite::LeerMomento(texto, m)) return base::Variant(ado::sqlite::AFechaHora(m));
    return base::Variant(texto);
}

std::string Describir(const base::Variant& v) {
    QString d = QString::number(static_cast<int>(v.type()));
    if (v.type() == base::Variant::Type::Date)
        d += QLatin1Char(' ') + v.rawDate().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
             QString::number(static_cast<int>(v.rawDate().timeSpec())) + QLatin1Char(' ') +
             QString::number(v.rawDate().toMSecsSinceEpoch());
    else if (!v.isNull())
        d += QStringLiteral(" [") + v.toString() + QLatin1Char(']');
    return d.toStdString();
}

TEST(FechasLeidas, cada_valor_es_el_de_su_texto_leido_solo) {
    // SQL literals of SQLite: texts as stored, some of them bytes that are not plain text
    // ("20150301" is not among them: the column keeps it as a number).
    const char* textos[] = {
        "'2015-03-01'",
        "'2015-03-01'",
        "'2015-03-01 10:20:30'",
        "'2015-03-01'",
        "'2015-03-01T10:20:30.5'",
        "'2015-03-01 10:20:30.123456789'",
        "'2015-03-01 10:20'",
        "'2015-03-01  1:02'",
        "'2015-03-01 10:20:30'",
        "'  1/3/15  '",
        "'01-03-1950'",
        "'31.12.49'",
        "'2015/03/01'",
        "'2015-3-1'",
        "'2016-02-29'",
        "'2015-02-29'",
        "'2015-02-29'",
        "'2015-03-01 24:00:00'",
        "'1/13/2015'",
        "'2015-03-01x'",
        "''",
        "''",
        "' '",
        "'abc'",
        "'0001-01-01'",
        "'9999-12-31 23:59:59'",
        "'2015-03-01 10:20:60'",
        "CAST(X'EFBBBF323031352D30332D3031' AS TEXT)",  // a byte-order mark before the date
        "CAST(X'323031352D30332D3031C2A0' AS TEXT)",    // a no-break space after it
        "CAST(X'EFBC91EFBC95' AS TEXT)",                // wide digits
        "CAST(X'323031352D30332D3031FF' AS TEXT)",      // a byte that is not UTF-8
        "CAST(X'323031352D30332D303100' AS TEXT)",      // a zero byte after the date
        "'2015-03-01'",
        "'  1/3/15  '",
    };
    prueba::BaseDePrueba base;
    QString sql = QStringLiteral("CREATE TABLE FECHAS (n INTEGER, f DATETIME, g DATE);");
    const int n = static_cast<int>(std::size(textos));
    for (int i = 0; i < n; ++i)
        // Column g holds the same texts in another order: each column keeps its own.
        sql += QStringLiteral("INSERT INTO FECHAS VALUES (%1, %2, %3);")
                   .arg(i)
                   .arg(QLatin1String(textos[i]), QLatin1String(textos[n - 1 - i]));
    base.Ejecutar(sql);

    ado::Connection cn;
    cn.Open(base.cadena());
    // The texts as stored, as the provider has always taken a column's text.
    QStringList guardados;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(base.ruta().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT f FROM FECHAS ORDER BY n", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            guardados << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                           sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_EQ(guardados.size(), n);

    for (const long cursor : {long{ado::adOpenForwardOnly}, long{ado::adOpenStatic}}) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT n, f, g FROM FECHAS ORDER BY n"), cn, cursor, ado::adLockReadOnly);
        for (int i = 0; i < n; ++i, rs.MoveNext()) {
            ASSERT_FALSE(rs.EOF_());
            // Read twice: the second reading of the same row gives the same.
            for (int vez = 0; vez < 2; ++vez) {
                EXPECT_EQ(Describir(rs.Fields(1).Value()), Describir(ComoTexto(guardados[i])))
                    << textos[i] << " cursor " << cursor;
                EXPECT_EQ(Describir(rs.Fields(2).Value()), Describir(ComoTexto(guardados[n - 1 - i])))
                    << textos[n - 1 - i] << " cursor " << cursor;
            }
            EXPECT_TRUE(rs.Fields(1).Value() == ComoTexto(guardados[i])) << textos[i];
        }
        EXPECT_TRUE(rs.EOF_());
    }
}

}  // namespace
