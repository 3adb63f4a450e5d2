// The two-step INSERT/UPDATE builder: AgregaValor collects column/value pairs in the
// program-wide list gCamposValores, ArmaSentencia turns a list into one statement.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One column/value pair; Valor is already an SQL literal.
struct CampoValor {
    QString Campo;
    QString Valor;
};
// The program-wide pair list (indexes from 0).
std::vector<CampoValor>& gCamposValores();

// Adds a pair to gCamposValores (a new list of one pair when NuevaLista). The value's
// apostrophes are removed (in the caller's variable too); "NULL" in any case gives
// "Null", otherwise DBMain().SQLValue(value, Marca).
void AgregaValor(const QString& Campo, QString& Valor, const QString& Marca, bool NuevaLista);
void AgregaValor(const QString& Campo, const QString& Valor, const QString& Marca, bool NuevaLista);

// Builds "INSERT INTO t (c1,c2) VALUES (v1,v2)" or "UPDATE t SET c1 = v1,c2 = v2 " +
// condition (" WHERE " is put before a condition that lacks it; the caller's text
// changes) and appends it to Sentencias followed by one empty entry. Without Mantener
// the pair list is reset to one empty pair.
void ArmaSentencia(std::vector<CampoValor>& Pares, QStringList& Sentencias, const QString& Tabla, bool Actualiza,
                   QString& Condicion, bool Mantener);
void ArmaSentencia(std::vector<CampoValor>& Pares, QStringList& Sentencias, const QString& Tabla, bool Actualiza,
                   const QString& Condicion = QString(), bool Mantener = false);
