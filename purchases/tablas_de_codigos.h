// The tax authority's code tables that the purchases files draw on: voucher types,
// identity documents, VAT rates and operation codes, as the authority publishes them
// for its purchases import (the README names the sources). The record layouts refer to
// them, so the files are read back against the same tables.
#pragma once
#include "base/diseno_registro.h"

namespace compras {

const base::TablaDeCodigos& TablaComprobantes();  // "001" factura A ... three digits
const base::TablaDeCodigos& TablaDocumentos();    // "80" CUIT, "86" CUIL, "96" DNI, "99" ...
const base::TablaDeCodigos& TablaAlicuotas();     // "0003" 0 % ... "0009" 2,5 %
const base::TablaDeCodigos& TablaOperaciones();   // "0", "A", "C", "E", "N", "T"

// The rate of a VAT-rate code in hundredths of a percent (0005 -> 2100); -1 when the
// code is not in the table.
int PorcentajeDeAlicuota(const QString& codigo);

}  // namespace compras
