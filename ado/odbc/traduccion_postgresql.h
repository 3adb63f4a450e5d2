// Translation of the suite's SQL Server dialect into PostgreSQL at execution time, on
// the tokenizer and batch splitting the embedded provider's translation uses (so no
// literal's content is ever rewritten). See traduccion_postgresql.cpp for the list.
#pragma once
#include <QHash>
#include <QString>
#include <vector>
#include "ado/dialecto/lotes.h"

namespace ado::odbc {

// The collations the translation names: rm_ci (case and trailing blanks ignored, on
// the company's text columns, which are blank-padded characters) and the ICU root
// collation the case-insensitive pattern searches use.
inline const char* ColacionTexto() { return "rm_ci"; }
inline const char* ColacionBusqueda() { return "und-x-icu"; }

struct SentenciaPostgreSQL {
    dialecto::ClaseSentencia clase = dialecto::ClaseSentencia::Comun;
    QString original;  // as the suite wrote it (the provider's server answers read it)
    QString sql;       // the PostgreSQL text (Comun only)
    // The names it writes, upper case -> as written: PostgreSQL folds unquoted names
    // to lower case, and result columns get the statement's spelling back.
    QHash<QString, QString> nombres;
};

// Splits a batch into its statements and translates each. Never fails: what it does
// not recognise is passed on unchanged for the server to judge.
std::vector<SentenciaPostgreSQL> TraducirPostgreSQL(const QString& tsql);

// TraducirPostgreSQL with the last few hundred batches kept: the suite sends the same
// texts again and again (a lookup per row of an export), and a text always translates
// the same.
const std::vector<SentenciaPostgreSQL>& TraducirPostgreSQLConMemoria(const QString& tsql);

}  // namespace ado::odbc
