// Texts and lines looked at eight units at a time, the last eight again: they may overlap
// the eight before, which a test of each unit's class (or a copy to the same places)
// does not mind, and no unit is left for a slower loop.
#pragma once
#include <QtGlobal>

namespace base {

// Whether `bien(i)` holds for the eight units from each i = 0, 8, 16 ... that fit in `n`
// and for the last eight (from n - 8); `n` must be 8 or more.
template <class Bien>
bool CadaOchoYLosUltimos(qsizetype n, Bien&& bien) {
    for (qsizetype i = 0; i + 8 <= n; i += 8)
        if (!bien(i)) return false;
    return n % 8 == 0 || bien(n - 8);
}

}  // namespace base
