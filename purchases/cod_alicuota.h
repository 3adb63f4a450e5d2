// The VAT-rate codes of the tax authority's rate records.
#pragma once
#include <QString>

// The four-character code of a rate written as text: "5" 0008, "21" 0005, "10.5" or
// "10,5" 0004, "2.5" or "2,5" 0009, "0" 0003, any other text (27 included) 0006. The
// text is compared as it comes: nothing is trimmed.
QString CodAlicuota(const QString& alicuota);
