// Translation of the SQL Server dialect the suite writes into SQLite, on a token list
// (ado/dialecto/tokens.cpp: string literals, bracketed names and comments are kept whole, so nothing
// inside a literal is ever rewritten). The batch is split and classed in ado/dialecto/lotes.cpp, each
// statement rewritten in reescritura.cpp. Constructs rewritten:
// - batches of several statements without semicolons are split where a statement
//   keyword starts a new statement at parenthesis depth 0 ("BEGIN TRANSACTION " CR CR
//   CR "INSERT INTO ..." is two statements);
// - BEGIN/COMMIT/ROLLBACK TRAN[SACTION] become transaction steps of the provider, and
//   SET NOCOUNT / DATEFORMAT / ANSI_* ... statements without effect;
// - TOP n, TOP (n) and TOP n PERCENT become LIMIT at the end of their SELECT (inside
//   subqueries too); TOP 100 PERCENT disappears;
// - table hints with(nolock), WITH (NOLOCK, ROWLOCK), (nolock) are removed;
// - "dbo." owners and "database.dbo." / "database.." prefixes are removed;
// - [bracketed names] become "quoted names"; N'text' becomes 'text';
// - DELETE without FROM gets FROM; TRUNCATE TABLE becomes DELETE FROM;
// - "+" next to a text literal (not next to a number) becomes "||";
// - ALTER TABLE ... ADD column [, column] becomes one ADD COLUMN per column; in
//   ALTER/CREATE TABLE text columns get COLLATE NOCASE and date columns COLLATE RTRIM
//   (names stock SQLite knows; the program's connections give them the server's rules),
//   IDENTITY becomes an autoincrement key, CLUSTERED and ON [PRIMARY] are dropped;
// - CONVERT(type, ...) gets its type as a text argument; LEFT( and RIGHT( become
//   RM_LEFT( and RM_RIGHT(, ISNULL( IFNULL(; @@IDENTITY and SCOPE_IDENTITY() become last_insert_rowid();
//   any COLLATE name of the server's becomes NOCASE;
// - a day-month-year text (optionally with hh:mm[:ss]) compared with, or assigned or
//   inserted into, a column declared DATE or DATETIME becomes the ISO text the column
//   stores ('31/03/2015' -> '2015-03-31 00:00:00' for DATETIME);
// - SUBSTRING(column, 1, n) = 'n characters, no letters' becomes the built-in substr,
//   which compares the same way and can be served by an index on that expression;
// - a text literal compared with a function result or another literal gets COLLATE NOCASE,
//   so SUBSTRING(x,13,1)='r' compares as the server does; so do ORDER BY and GROUP BY
//   terms that are not plain column names (ORDER BY 2, ORDER BY UPPER(x)).
// Never touched: a date text stored into (or compared with) a text column is left
// exactly as written, and no literal's content is changed except a date text bound
// for a date column.
#include "ado/sqlite/translate.h"

#include "ado/sqlite/reescritura.h"
#include "ado/dialecto/tokens.h"

namespace ado::sqlite {

std::vector<SentenciaTraducida> Traducir(const QString& tsql, const Catalogo& catalogo) {
    std::vector<SentenciaTraducida> r;
    for (dialecto::tokens::V& v : dialecto::DividirLote(dialecto::tokens::tokenizar(tsql))) {
        const ClaseSentencia clase = dialecto::Clasificar(v);
        if (clase != ClaseSentencia::Comun) {
            r.push_back({clase, QString()});
            continue;
        }
        for (const QString& sql : Reescribir(v, catalogo)) r.push_back({clase, sql});
    }
    return r;
}

}  // namespace ado::sqlite
