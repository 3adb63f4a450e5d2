// The number of the base::Error a call raises; 0 when it raises none.
#pragma once
#include <functional>
#include "base/error.h"

namespace prueba {
inline long numeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::Error& e) {
        return e.Number;
    }
    return 0;
}
}  // namespace prueba
