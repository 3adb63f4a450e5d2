// The SQL Server -> Oracle dialect of the data layer: the statement translation
// (DB_Dll::ORACLE_Dicc), the batch runner (DB_Dll::EjecutaLoteOracle) and the global
// row-limit rewrite AdaptaTop. Declares what is shared between them; the DB_Dll members
// are declared in data/db_dll.h.
#pragma once
#include <QString>

// True when a connection string names the Oracle provider (any case).
bool EsCadenaOracle(const QString& cadena);

// A statement of one word is a function name: "LEN" (any case) becomes "LENGTH" and
// every other word stays. False, with nothing written, for a text of two or more words.
bool PalabraSueltaOracle(const QString& SQL, QString& traducida);

// The text cut around its first "top" (any case; the caller has checked that "top "
// is there): what stands before it and what follows its three letters.
struct PartesTop {
    QString cabeza;
    QString resto;
};
PartesTop PartirEnTop(const QString& SQL);

// On an Oracle main connection, "select top 10 * from T" -> "select  *  from T WHERE
// ROWNUM <=  10 " and "LEN" -> "LENGTH"; otherwise the text unchanged. A TOP without
// "*" after it raises error 5.
QString AdaptaTop(const QString& SQL);
