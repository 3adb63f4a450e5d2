// GrabaAuxErr, the writer of the error table AUX_ERR.
#pragma once
#include <QString>
#include "base/variant.h"

// Adds one row to AUX_ERR through the main object (Proceso empty -> the executable's
// name, written back). Ignores every failure of its own.
void GrabaAuxErr(const QString& SQL, QString& Proceso, long Error, const base::Variant& Descripcion);
void GrabaAuxErr(const QString& SQL, const QString& Proceso, long Error, const base::Variant& Descripcion);
