// The values of a forward-only, read-only recordset on PostgreSQL, whose rows come a
// block at a time into bound buffers, against those of the same statement read whole,
// value by value through SQLGetData: every type the suite reads, NULL in each column,
// texts longer than a bound buffer (several in a row, in consecutive rows), characters
// of two UTF-16 units filling a short column, amounts at both ends of the money range,
// numbers longer than their buffer, dates repeated row after row, across blocks and
// batches of the server's cursor. Under a UTF-8 character type texts come in UTF-8,
// under another in UTF-16: both are read.
#include <gtest/gtest.h>
#include <QStringList>
#include <clocale>
#include <string>
#include <vector>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/variant.h"
#include "tests/common/primer_valor.h"
#include "tests/servidor/servidor_pg.h"

namespace {

// Past the first batches (64 + 256 + 1,024 rows), ending within a block.
constexpr int kFilas = 1400;

class ValoresEnBloques : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        anterior_ = std::setlocale(LC_CTYPE, nullptr);
        REQUIERE_SERVIDOR_PG();
        if (!std::setlocale(LC_CTYPE, GetParam())) GTEST_SKIP() << "no locale " << GetParam();
        base_ = std::make_unique<prueba::BasePg>(std::initializer_list<const char*>{}, false, false);
        base_->Ejecutar(
            QStringLiteral(
                "CREATE TABLE valores AS SELECT n,"
                " ((n * 7919) % 65536 - 32768)::smallint AS corto,"
                " CASE WHEN n % 7 = 0 THEN NULL ELSE n::bigint * 3037000499 * (1 - 2 * (n % 2)) END AS largo,"
                " CASE n % 3 WHEN 0 THEN true WHEN 1 THEN false END AS logico,"
                " CASE WHEN n % 11 = 0 THEN NULL ELSE n / 7.0::float8 END AS doble,"
                " (CASE WHEN n = 777 THEN 999999999999999.9999 WHEN n % 10 = 1 THEN 922337203685477.5807"
                "  WHEN n % 10 = 2 THEN -922337203685477.5808 WHEN n % 10 = 3 THEN 0.0001"
                "  WHEN n % 10 = 4 THEN -0.0001 WHEN n % 10 = 6 THEN 0 WHEN n % 10 = 5 THEN NULL"
                "  ELSE n * 12345.6789 - 5000000 END)::numeric(19,4) AS importe,"
                " CASE WHEN n % 19 = 0 THEN NULL ELSE (n / 3.0)::numeric(30,10) END AS numero,"
                " (CASE WHEN n % 13 = 0 THEN NULL ELSE timestamp '2015-03-01' + (n / 50) * interval '1 day'"
                "  + CASE WHEN n % 9 = 0 THEN interval '13:14:15.123' ELSE interval '0' END END)::timestamp(3)"
                "  AS fecha,"
                " CASE WHEN n % 23 = 0 THEN NULL ELSE date '2015-03-01' + n % 40 END AS dia,"
                " (CASE WHEN n % 17 = 0 THEN NULL WHEN n % 97 = 0 THEN repeat('ñandú 😀 ', 700) || n"
                "  ELSE 'fila ' || n END)::bpchar AS texto,"
                " (CASE n % 5 WHEN 0 THEN '😀😀😀😀' WHEN 1 THEN '' WHEN 2 THEN NULL ELSE 'ab' END)::varchar(4)"
                "  AS breve,"
                " CASE WHEN n % 97 = 0 OR n % 97 = 1 THEN repeat('x', 3000 + n) ELSE 'corto' END AS largo_texto,"
                " CASE WHEN n % 31 = 0 THEN n * 10::numeric ^ 60 + 0.5 ELSE n END AS enorme"
                " FROM generate_series(1, %1) AS n")
                .arg(kFilas));
        cn_.Open(base_->cadena());
    }
    void TearDown() override { std::setlocale(LC_CTYPE, anterior_.c_str()); }

    // Each row as its values' types and exact contents.
    std::vector<QStringList> leer(const QString& sql, ado::CursorTypeEnum tipo) {
        ado::Recordset rs;
        rs.Open(sql, cn_, tipo, ado::adLockReadOnly, ado::adCmdText);
        std::vector<QStringList> filas;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList fila;
            for (int c = 0; c < rs.FieldCount(); ++c) fila << describir(rs.Fields(c).Value());
            filas.push_back(fila);
            if (filas.size() == 100 && tipo == ado::adOpenForwardOnly) {
                EXPECT_EQ(prueba::PrimerValor(cn_, QStringLiteral("SELECT COUNT(*) FROM pg_cursors")).toInt(), 1)
                    << "read through the server's cursor";
            }
        }
        return filas;
    }

    static QString describir(const base::Variant& v) {
        const auto tipo = QString::number(static_cast<int>(v.type())) + QLatin1Char(':');
        switch (v.type()) {
        case base::Variant::Type::Null:
        case base::Variant::Type::Empty:
            return tipo;
        case base::Variant::Type::String:
            return tipo + v.rawString();
        case base::Variant::Type::Date:
            return tipo + v.rawDate().toString(Qt::ISODateWithMs) + QString::number(v.rawDate().timeSpec());
        case base::Variant::Type::Double:
            return tipo + QString::number(v.rawDouble(), 'g', 17);
        default:
            return tipo + QString::number(v.rawInt());
        }
    }

    std::string anterior_;
    std::unique_ptr<prueba::BasePg> base_;
    ado::Connection cn_;
};

INSTANTIATE_TEST_SUITE_P(TipoDeCaracteres, ValoresEnBloques, ::testing::Values("C.UTF-8", "C"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "C" ? std::string("ascii") : std::string("utf8");
                         });

TEST_P(ValoresEnBloques, cada_valor_sale_como_leido_de_a_uno) {
    const QString sentencias[] = {
        QStringLiteral("SELECT * FROM valores ORDER BY n"),
        // a column read only value by value (binary) leaves the whole statement so
        QStringLiteral("SELECT n, decode(md5(n::text), 'hex') AS datos, texto FROM valores ORDER BY n"),
    };
    for (const QString& sql : sentencias) {
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QStringList> enBloques = leer(sql, ado::adOpenForwardOnly);
        const std::vector<QStringList> deAUno = leer(sql, ado::adOpenStatic);
        ASSERT_EQ(enBloques.size(), static_cast<size_t>(kFilas));
        ASSERT_EQ(deAUno.size(), enBloques.size());
        for (size_t r = 0; r < enBloques.size(); ++r)
            ASSERT_EQ(enBloques[r].join(QLatin1Char('|')).toStdString(), deAUno[r].join(QLatin1Char('|')).toStdString())
                << "fila " << r + 1;
    }
}

// What the rows hold, so that both readings cannot agree on a wrong value.
TEST_P(ValoresEnBloques, los_valores_limite_llegan_exactos) {
    const std::vector<QStringList> leidas =
        leer(QStringLiteral("SELECT * FROM valores ORDER BY n"), ado::adOpenForwardOnly);
    ASSERT_EQ(leidas.size(), static_cast<size_t>(kFilas));
    std::vector<std::vector<std::string>> filas;
    for (const QStringList& f : leidas) {
        filas.emplace_back();
        for (const QString& v : f) filas.back().push_back(v.toStdString());
    }
    const auto tipo = [](base::Variant::Type t) { return std::to_string(static_cast<int>(t)) + ":"; };
    const std::string moneda = tipo(base::Variant::Type::Currency), nulo = tipo(base::Variant::Type::Null),
                      texto = tipo(base::Variant::Type::String);
    const int importe = 5, fecha = 7, textoBpchar = 9, breve = 10, largoTexto = 11, enorme = 12;
    EXPECT_EQ(filas[0][importe], moneda + std::string("9223372036854775807"));   // n = 1
    EXPECT_EQ(filas[1][importe], moneda + std::string("-9223372036854775808"));  // n = 2
    EXPECT_EQ(filas[2][importe], moneda + std::string("1"));                     // n = 3
    EXPECT_EQ(filas[3][importe], moneda + std::string("-1"));                    // n = 4
    EXPECT_EQ(filas[4][importe], nulo);                                          // n = 5
    EXPECT_EQ(filas[6][importe], moneda + std::string("-49135802477"));          // n = 7: -4913580.2477
    EXPECT_NE(filas[776][importe].substr(0, moneda.size()), moneda) << "beyond the money range";
    EXPECT_EQ(filas[12][fecha], nulo);                                                                 // n = 13
    EXPECT_NE(filas[8][fecha].find("2015-03-01T13:14:15.123"), std::string::npos) << filas[8][fecha];  // n = 9
    EXPECT_NE(filas[9][fecha].find("2015-03-01T00:00:00.000"), std::string::npos) << filas[9][fecha];  // n = 10
    EXPECT_EQ(filas[96][largoTexto], texto + std::string(3097, 'x'));                                  // n = 97
    EXPECT_EQ(filas[97][largoTexto], texto + std::string(3098, 'x'));                                  // n = 98
    EXPECT_EQ(filas[96][textoBpchar], texto + QStringLiteral("ñandú 😀 ").repeated(700).toStdString() + "97");
    EXPECT_EQ(filas[4][breve], texto + "😀😀😀😀");  // n = 5
    EXPECT_EQ(filas[0][breve], texto);           // n = 1: empty
    EXPECT_EQ(filas[1][breve], nulo);            // n = 2
    const std::string doble = tipo(base::Variant::Type::Double);
    ASSERT_EQ(filas[30][enorme].substr(0, doble.size()), doble) << filas[30][enorme];  // n = 31
    EXPECT_EQ(std::stod(filas[30][enorme].substr(doble.size())), 3.1e61);
}

}  // namespace
