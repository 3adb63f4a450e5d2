// ControlErrores, the program-wide error dialog of the global module, and its log.
#pragma once
#include <QString>
#include "base/error.h"
#include "base/pasos.h"
#include "companion/dialogo_error.h"

// Shows the failure (Botones, default 18: Abort, Retry, Ignore + stop icon) titled
// source + " - " + routine + " Aviso al operador!!! ", appends the answer to QVERR.LOG in
// the temporary folder and returns it (4 retry, 5 continue, other leave); 0 without
// showing anything when the number is 0. Never raises.
int ControlErrores(const base::Error& falla, int Botones = dialogo_error::BotonesPorDefecto,
                   const QString& Rutina = QString());
// A handler for base::EjecutarPasos / PasoGuardado that asks ControlErrores.
base::Manejador ManejadorControlErrores(const QString& Rutina = QString(),
                                        int Botones = dialogo_error::BotonesPorDefecto);
// The log file ControlErrores appends to.
QString ArchivoControlErrores();
