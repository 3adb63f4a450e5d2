// The Oracle dialect: ORACLE_Dicc rewrites one SQL Server statement (row limit, LEN,
// brackets, dd/mm/yyyy date literals, functions, empty-text comparisons, style 103);
// EjecutaLoteOracle splits a SQL Server batch at its statement keywords and runs each
// statement translated; AdaptaTop is the older row-limit rewrite of the global module,
// kept with its own output. Translation happens only on connections whose string names
// Oracle; every other text is returned unchanged.
#include "data/dialecto_oracle.h"
#include <QDate>
#include <QRegularExpression>
#include "base/error.h"
#include "base/regional.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"
#include "data/global.h"

using base::Contiene;
using base::InStr;
using base::Left;
using base::Mid;
using base::Trim;

namespace {

// A date in the regional day/month/year (or month/day/year) order, or year-month-day,
// with an optional time; two-digit years follow the runtime's window (00-29 -> 20xx).
bool EsFechaRegional(const QString& texto, QDate& fecha) {
    // The pattern takes one to four digits, a separator (slash, dot or dash), one or two digits,
    // the same separator again through the backreference, and one to four digits; an optional
    // hh:mm or hh:mm:ss time must match but is not carried into the date.
    static const QRegularExpression patron(
        QStringLiteral("^\\s*(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,4})(\\s+\\d{1,2}:\\d{2}(:\\d{2})?)?\\s*$"));
    const auto m = patron.match(texto);
    if (!m.hasMatch()) return false;
    int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
    int dia, mes, anio;
    // A first group of three or four digits means year first: "2024-03-05" gives year 2024, month
    // 3, day 5, and a last group longer than two digits rejects it.
    if (m.captured(1).size() >= 3) {
        if (m.captured(4).size() > 2) return false;
        anio = a;
        mes = b;
        dia = c;
    } else {
        // Otherwise the year comes last; a three-digit year is rejected and a four-digit one is
        // kept as written, so with the day first "05/03/2024" gives day 5, month 3.
        if (m.captured(4).size() == 3) return false;
        anio = c;
        if (base::Regional::actual().diaPrimero) {
            dia = a;
            mes = b;
        } else {
            mes = a;
            dia = b;
        }
        if (m.captured(4).size() <= 2) anio += anio < 30 ? 2000 : 1900;
    }
    fecha = QDate(anio, mes, dia);
    // QDate refuses impossible days, so "31/02/2024" is not a date and its quotes are left as they
    // are.
    return fecha.isValid();
}

}  // namespace

bool EsCadenaOracle(const QString& cadena) { return Contiene(cadena, QStringLiteral("ORACLE")); }

bool PalabraSueltaOracle(const QString& SQL, QString& traducida) {
    if (ZkGeneral().CantidadPalabras(SQL) >= 2) return false;
    traducida = base::UCase(SQL) == QLatin1String("LEN") ? QStringLiteral("LENGTH") : SQL;
    return true;
}

PartesTop PartirEnTop(const QString& SQL) {
    const int top = InStr(SQL, QStringLiteral("top"));
    Q_ASSERT(top > 0);
    return PartesTop{Left(SQL, top - 1), Mid(SQL, top + 3)};
}

QString AdaptaTop(const QString& SQL) {
    // AdaptaTop always reads the main object's connection string; ORACLE_Dicc reads the string of
    // the object it is called on.
    if (!EsCadenaOracle(DBMain().gConnString)) return SQL;
    QString palabra;
    if (PalabraSueltaOracle(SQL, palabra)) return palabra;
    if (!Contiene(SQL, QStringLiteral("top "))) return SQL;
    const PartesTop partes = PartirEnTop(SQL);
    const int asterisco = InStr(partes.resto, QStringLiteral("*"));
    if (asterisco == 0) base::Lanzar(base::err::LlamadaNoValida);
    // The count keeps its blanks: " 10 * from T" gives " 10 " and the tail " from T".
    const QString cantidad = Left(partes.resto, asterisco - 1);
    const QString cola = Mid(partes.resto, asterisco + 1);
    return partes.cabeza + QStringLiteral(" * ") + cola + QStringLiteral(" WHERE ROWNUM <= ") + cantidad;
}

QString DB_Dll::ORACLE_Dicc(const QString& SQL) {
    if (!EsCadenaOracle(gConnString)) return SQL;
    QString palabra;
    if (PalabraSueltaOracle(SQL, palabra)) return palabra;

    QString t = SQL;
    // a. Row limit.
    if (Contiene(t, QStringLiteral("top "))) {
        const PartesTop partes = PartirEnTop(t);
        // Trace of "SELECT TOP 5 A FROM T WHERE X=1 ORDER BY A": the rest trimmed is "5 A FROM
        // ...", the first blank is at 2, the count is "5" and the body is "A FROM T WHERE X=1
        // ORDER BY A".
        const QString despues = Trim(partes.resto);
        const int blanco = InStr(despues, QStringLiteral(" "));
        // With no blank after the count, the whole rest is the count and the body is empty.
        const QString cantidad = blanco > 0 ? Left(despues, blanco - 1) : despues;
        QString cuerpo = blanco > 0 ? Mid(despues, blanco + 1) : QString();
        QString grupo, orden;
        // GROUP BY is sought first, and everything after it is kept, including a following ORDER
        // BY; ORDER BY is sought on its own only when there is no GROUP BY.
        const int g = InStr(cuerpo, QStringLiteral(" GROUP BY "));
        if (g > 0) {
            grupo = Mid(cuerpo, g);
        } else {
            const int o = InStr(cuerpo, QStringLiteral("ORDER BY "));
            if (o > 0) orden = Mid(cuerpo, o);
        }
        // The WHERE test runs on the whole text, so a WHERE anywhere turns the limit into an AND
        // condition.
        const QString limite = (Contiene(t, QStringLiteral(" WHERE ")) ? QStringLiteral(" AND ROWNUM <= ")
                                                                       : QStringLiteral(" WHERE ROWNUM <= ")) +
                               cantidad;
        if (!Trim(grupo).isEmpty()) cuerpo = base::Replace(cuerpo, Trim(grupo), QStringLiteral(" "));
        if (!Trim(orden).isEmpty()) cuerpo = base::Replace(cuerpo, Trim(orden), QStringLiteral(" "));
        // The moved clauses follow the limit, so the trace ends "... WHERE X=1 ... AND ROWNUM <= 5
        // ... ORDER BY A" and ROWNUM filters before Oracle sorts.
        t = partes.cabeza + QStringLiteral(" ") + cuerpo + QStringLiteral(" ") + limite + QStringLiteral(" ") + grupo +
            QStringLiteral(" ") + orden;
    }
    // b. LEN with up to four blanks before its parenthesis.
    for (const char* len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
        t = base::Replace(t, QString::fromLatin1(len), QStringLiteral(" LENGTH("));
    // c. Brackets become double quotes.
    t = base::Replace(t, QStringLiteral("["), QStringLiteral("\""));
    t = base::Replace(t, QStringLiteral("]"), QStringLiteral("\""));
    // d. Date literals.
    {
        int desde = 1;
        for (;;) {
            // Each pair of apostrophes is taken as one literal, scanning from the left.
            const int abre = InStr(desde, t, QStringLiteral("'"));
            if (abre == 0) break;
            const int cierra = InStr(abre + 1, t, QStringLiteral("'"));
            // An opening apostrophe with no closing one raises error 5.
            if (cierra == 0) base::Lanzar(base::err::LlamadaNoValida);
            const QString contenido = Mid(t, abre + 1, cierra - abre - 1);
            QDate fecha;
            if (EsFechaRegional(contenido, fecha)) {
                const QString nuevo = QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                                      QStringLiteral("','DD/MM/YYYY')");
                // With the day first, '05/03/24' becomes TO_DATE('05/03/2024','DD/MM/YYYY').
                t = Left(t, abre - 1) + nuevo + Mid(t, cierra + 1);
                // The scan resumes just past the inserted call, so the apostrophes it adds are
                // never read as literals.
                desde = abre + base::Len(nuevo);
            } else {
                desde = cierra + 1;
            }
        }
        // A date already inside TO_DATE gets wrapped a second time, because its format literal is
        // not a date. These two replacements fold TO_DATE(TO_DATE('d','DD/MM/YYYY'),'DD/MM/YYYY')
        // back to a single call.
        while (Contiene(t, QStringLiteral("TO_DATE(TO_DATE("))) {
            t = base::Replace(t, QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("));
            t = base::Replace(t, QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"));
        }
    }
    // e, f. Functions.
    t = base::Replace(t, QStringLiteral("Charindex"), QStringLiteral("InStr"));
    // Only the type and its comma are dropped, so CONVERT(NVARCHAR,F,103) becomes TO_CHAR(F,103),
    // which the style step below turns into TO_CHAR(F,'DD/MM/YYYY').
    t = base::Replace(t, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    t = base::Replace(t, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
    // g. Empty-text comparisons after the first WHERE.
    {
        // Only the text from the first "WHERE " onward changes; for example, "X = ''" becomes "X
        // IS NULL ". A comparison before it, such as in a join, stays.
        const int w = InStr(t, QStringLiteral("WHERE "));
        if (w > 0) {
            QString cola = Mid(t, w);
            cola = base::Replace(cola, QStringLiteral("= ''"), QStringLiteral(" IS NULL "));
            cola = base::Replace(cola, QStringLiteral("=''"), QStringLiteral(" IS NULL "));
            t = Left(t, w - 1) + cola;
        }
    }
    // h. Style 103 of TO_CHAR.
    {
        int p = InStr(t, QStringLiteral("103"));
        while (p > 0) {
            // Trace of "TO_CHAR(F,103)": 103 is at 11, the nearest "(" before it is at 8, and the
            // eight letters ending there read "TO_CHAR(". A 103 under any other parenthesis, such
            // as a number in a condition, is left alone.
            const int parentesis = base::InStrRev(Left(t, p - 1), QStringLiteral("("));
            if (parentesis >= 8 && base::Iguales(Mid(t, parentesis - 7, 8), QStringLiteral("TO_CHAR(")))
                t = Left(t, p - 1) + QStringLiteral("'DD/MM/YYYY'") + Mid(t, p + 3);
            // The search resumes three places after the number's position.
            p = InStr(p + 3, t, QStringLiteral("103"));
        }
    }
    // i, j.
    t = base::Replace(t, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    t = base::Replace(t, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
    return t;
}

QString DB_Dll::DescartaSentencia(QString& Sentencia) {
    // The statement comes back emptied, and EjecutaLoteOracle skips an empty statement.
    if (Contiene(Sentencia, QStringLiteral("SET NOCOUNT")) || Contiene(Sentencia, QStringLiteral("IF NOT EXIST")))
        Sentencia.clear();
    return Sentencia;
}
void DB_Dll::EjecutaLoteOracle(QString& Script, long& RecordsAffected) {
    // A statement runs from one of these keywords to the next one. SELECT is not among them, so
    // INSERT ... SELECT stays a single statement, and a batch holding only SELECTs runs nothing.
    static const char* const claves[] = {"INSERT ",  "DELETE ",      "UPDATE ",         "CREATE ",
                                         "DROP ",    "ALTER ",       "SET TRANSACTION", "COMMIT",
                                         "ROLLBACK", "IF NOT EXIST", "IF EXIST",        "GRANT "};
    const QString crlf = QStringLiteral("\r\n");
    QString s = Script;
    s = base::Replace(s, QStringLiteral("SET NOCOUNT ON"), QString());
    s = base::Replace(s, QStringLiteral("SET NOCOUNT OFF"), QString());
    s = base::Replace(s, QStringLiteral(" GO "), QStringLiteral(" "));
    s = base::Replace(s, crlf + QStringLiteral("GO "), QStringLiteral(" "));
    s = base::Replace(s, crlf + QStringLiteral("GO "), QStringLiteral(" "));
    s = base::Replace(s, crlf + QStringLiteral("GO") + crlf, QStringLiteral(" "));
    s = base::Replace(s, QStringLiteral("\r"), QStringLiteral(" "));
    // The longer forms are replaced first; "BEGIN TRANS" first would turn "BEGIN TRANSACTION" into
    // "SET TRANSACTIONACTION".
    s = base::Replace(s, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION"));
    s = base::Replace(s, QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION"));
    s = base::Replace(s, QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT"));
    s = base::Replace(s, QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT"));
    s = base::Replace(s, QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK"));
    s = base::Replace(s, QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK"));
    // The caller's Script gets the cleaned text; the loop then consumes it, so on return it is
    // empty once any keyword was found.
    Script = s;

    // Smallest position of any keyword from `desde`, 0 when none.
    auto primeraClave = [&](int desde) {
        int menor = 0;
        for (const char* c : claves) {
            const int p = InStr(desde, Script, QString::fromLatin1(c));
            if (p > 0 && (menor == 0 || p < menor)) menor = p;
        }
        return menor;
    };

    // The search always starts at 1 because each round cuts the statement it ran from the front of
    // Script.
    for (int inicio = primeraClave(1); inicio > 0; inicio = primeraClave(1)) {
        // The search starts one past the statement's own keyword so that the keyword is not found
        // again; the last statement runs to the end.
        int siguiente = primeraClave(inicio + 1);
        if (siguiente == 0) siguiente = base::Len(Script) + 1;
        Q_ASSERT(siguiente > inicio);  // each round consumes at least one statement keyword
        // Text before the first keyword is not part of any statement.
        QString sentencia = Trim(Mid(Script, inicio, siguiente - inicio));
        // Line feeds stay in the script, so a transaction keyword on its own line ends
        // in one: the control statements are recognised without the surrounding space.
        const QString control = sentencia.trimmed();
        if (base::Iguales(control, QStringLiteral("SET TRANSACTION"))) {
            gCnn.BeginTrans();
        } else if (base::Iguales(control, QStringLiteral("COMMIT"))) {
            gCnn.CommitTrans();
        } else if (base::Iguales(control, QStringLiteral("ROLLBACK"))) {
            gCnn.RollbackTrans();
        } else {
            sentencia = ORACLE_Dicc(sentencia);
            DescartaSentencia(sentencia);
            if (!sentencia.isEmpty()) {
                long registros = 0;
                gCnn.Execute(sentencia, &registros, -1);
                // Counts are added to what the caller passed in, not reset here.
                RecordsAffected += registros;
            }
        }
        Script = Trim(Mid(Script, siguiente));
    }
    // Only an error list holding exactly this one number is cleared; any other errors stay for the
    // caller.
    if (gCnn.errors().Count() == 1 && gCnn.errors().Item(0).Number == 265929) gCnn.errors().Clear();
}
