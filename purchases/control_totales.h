// The totals check of a purchase voucher: its total must equal the sum of its parts
// (net amounts, exempt, perceptions, withholdings and the four VAT slots). A voucher
// whose total exceeds that sum by more than 0.01 is listed in the error file; it is
// still written to both files.
#pragma once
#include <QString>
#include "purchases/fila_compra.h"

namespace compras {

// Liva_Total minus the ten parts, in ten thousandths; a null part (an unused slot)
// adds nothing.
qint64 DiferenciaTotales(const FilaCompra& fila);

// The error line (without its line end) when the difference is greater than 0.01;
// empty text when the voucher adds up (or its parts exceed its total).
QString LineaErrorTotales(const FilaCompra& fila);

}  // namespace compras
