// The global module of the data layer: the three program-wide data-access objects, the
// date/time format texts, the server-name rule of the start-up and the SQL text-literal
// helper. It also brings in the module's other routines, each in its own file: the
// Oracle row-limit rewrite AdaptaTop (data/dialecto_oracle.h), the INSERT/UPDATE builder
// (data/arma_sentencia.h), ControlErrores (data/control_errores.h) and the AUX_ERR
// writer (data/aux_err.h).
#pragma once
#include <QString>
#include "data/arma_sentencia.h"
#include "data/aux_err.h"
#include "data/control_errores.h"
#include "data/db_dll.h"
#include "data/dialecto_oracle.h"

// Program-wide data-access objects, created on first use and dropped by
// base::ReiniciarGlobales(): the company database, the statistics database, and the
// alternate connection (only the grid lookup window uses it; nothing connects it).
DB_Dll& DBMain();
DB_Dll& DBEstadisticas();
DB_Dll& DBAlternativa();

// Format patterns for base::Format: "dd/mm/yy hh:mm", "dd/mm/yy", "hh:mm".
QString FmtFechaHora();
QString FmtFecha();
QString FmtHora();

// "tcp/SRV01:1433" -> "SRV01": the text after the first "/", then before the first ":";
// an ODBC data source "odbc:NAME" is kept whole (trimmed).
QString NombreServidor(const QString& Servidor);

// The inside of an SQL text literal: every apostrophe doubled ("O'Brien" -> "O''Brien").
// The same as ContenidoLiteralSQL (data/literal_sql.h), which new code uses.
QString TextoSQL(const QString& valor);
