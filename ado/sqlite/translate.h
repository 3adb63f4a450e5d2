// Translation of the suite's SQL Server dialect into SQLite at execution time (after
// the statement recorder has seen the text). See translate.cpp for what is rewritten.
#pragma once
#include <QString>
#include <vector>
#include "ado/sqlite/catalogo.h"
#include "ado/dialecto/lotes.h"

namespace ado::sqlite {

using dialecto::ClaseSentencia;

struct SentenciaTraducida {
    ClaseSentencia clase = ClaseSentencia::Comun;
    QString sql;  // the SQLite text (Comun only)
};

// Splits a batch into its statements and translates each. Never fails: what it does
// not recognise is passed on unchanged for SQLite to judge.
std::vector<SentenciaTraducida> Traducir(const QString& tsql, const Catalogo& catalogo);

}  // namespace ado::sqlite
