// DB_Dll, the data-access class, is defined by concern, one file each:
//   conexiones.cpp           connection strings, sign-in, OpenServerADODB, reconnection, Access
//   recordsets.cpp           EjecutaConsultaSQL, AbrirRecordset, CierraRecordset
//   busquedas.cpp            BuscaMaximo/Minimo/UltimoCodigo, ExisteEnTabla(ST), DatosTabla
//   valores_sql.cpp          ADO type classifiers and SQLValue
//   nombres_sql.cpp          StripConnect, StripBrackets, AddBrackets, StripOwner, stSTF, ...
//   inspeccion_esquema.cpp   ExisteTablaDB, ExisteCampoDB, VerCampoDB, AddField
//   sinonimos.cpp            SS_TSinonimos and the "@Admin_" marker
//   dialecto_oracle.cpp      ORACLE_Dicc, the Oracle batch runner, AdaptaTop
//   tratamiento_errores.cpp  TratamientoErrores and its log
// Guarded routines run as base::EjecutarPasos steps whose handler answers 4 (repeat the
// step), 5 (go on) or anything else (leave). Statement texts are built exactly as the
// suite's server expects them, blanks included.
#include "data/db_dll.h"

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;
