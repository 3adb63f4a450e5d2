// The one SQL literal builder: apostrophes doubled, and a value holding NUL refused
// (a server would cut the statement at it) with a message that shows where it was.
#include <gtest/gtest.h>
#include "base/literal_sql.h"

TEST(LiteralSql, dobla_los_apostrofos_y_deja_la_barra_invertida_como_esta) {
    EXPECT_EQ(LiteralSQL(QStringLiteral("X\\'; DELETE FROM canario; --")).toStdString(),
              "'X\\''; DELETE FROM canario; --'");
    EXPECT_EQ(ContenidoLiteralSQL(QStringLiteral("O'Brien")).toStdString(), "O''Brien");
    // Apostrophes at the edges and together, an empty value, a value without any.
    const struct {
        const char* valor;
        const char* literal;
        const char* contenido;
    } casos[] = {
        {"", "''", ""},
        {"'", "''''", "''"},
        {"'a''", "'''a'''''", "''a''''"},
        {"Año 2015", "'Año 2015'", "Año 2015"},
    };
    for (const auto& c : casos) {
        const QString v = QString::fromUtf8(c.valor);
        EXPECT_EQ(LiteralSQL(v), QString::fromUtf8(c.literal)) << c.valor;
        EXPECT_EQ(ContenidoLiteralSQL(v), QString::fromUtf8(c.contenido)) << c.valor;
    }
}

TEST(LiteralSql, un_valor_con_nul_se_rechaza_con_un_mensaje_claro) {
    const QString conNul = QStringLiteral("RM") + QChar(0) + QStringLiteral("X");
    for (auto construir :
         {+[](const QString& v) { return LiteralSQL(v); }, +[](const QString& v) { return ContenidoLiteralSQL(v); }}) {
        try {
            construir(conNul);
            ADD_FAILURE() << "se aceptó";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.Number, 5);
            EXPECT_TRUE(e.Description.contains(QStringLiteral("«RM\\0X» contiene un carácter NUL"))) << e.what();
        }
    }
}
