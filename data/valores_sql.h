// ADO type codes and values as SQL literals: what the query builders of DB_Dll share to
// read a type code and a number the way the suite's runtime does. The DB_Dll members
// defined beside them (the type classifiers and SQLValue) are declared in data/db_dll.h.
#pragma once
#include <QString>
#include "base/variant.h"

// The type code as text ("8", "7", ...); empty when not given.
QString CodigoTipo(const base::Variant& tipo);
// The numeric codes the row tests compare without quotes: 3, 4 and 5.
bool EsTipoNumerico(const QString& codigo);
// The leading number of the value, written back as text in the regional format.
QString NumeroRegional(const QString& valor);
// The runtime's Val of a value: a number as it is, text by its leading number, 0 for
// Empty and Null.
double NumeroDe(const base::Variant& v);
