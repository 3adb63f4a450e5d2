// Rounding as the suite's runtime does it: halves to even (CInt, CLng, Round, Format).
#pragma once
#include <cstdint>
#include <string>

namespace base {
double RedondeoPar(double v, int decimales = 0);

// The value rounded half to even to `decimales` digits, as ASCII fixed text with "."
// (no sign for a result that rounds to zero). Halves are judged on the value's
// 15-significant-digit decimal form, so 2.675 rounds to 2.68 and 1234.565 to 1234.56.
std::string FijoPar(double v, int decimales);
}  // namespace base
