// Amount fields of the purchases files: digits only, 13 integer and 2 implied decimal
// digits, from the absolute value of an amount (the same digits under any regional marks).
#pragma once
#include <QString>
#include "base/variant.h"

namespace compras {

// The absolute value of an amount in ten thousandths, as text with the regional marks
// ("1234,5" under es_AR, "1234.5" under en_US).
QString TextoImporte(qint64 importe);

// 15 digits, the last two the decimals; decimals beyond the second are cut.
QString CampoImporte(qint64 importe);

// The same, rounded first to two decimals (the voucher's total).
QString CampoImporteRedondeado(qint64 importe);

}  // namespace compras
