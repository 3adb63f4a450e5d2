// The rows of a result set held in memory: a provider keeps them when the result is
// not the last statement of its batch (the statements after it may change what it
// would read) and hands them on as any other cursor.
#pragma once
#include <vector>
#include "ado/provider.h"

namespace ado {

class CursorRetenido : public Cursor {
public:
    // Reads every row of `origen` now.
    CursorRetenido(Cursor& origen, Errors& errores);
    bool Siguiente(Errors&) override { return ++actual_ < static_cast<long>(filas_.size()); }
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    base::Variant Valor(int c) const override { return filas_[static_cast<size_t>(actual_)][static_cast<size_t>(c)]; }

private:
    std::vector<ColumnaResultado> columnas_;
    std::vector<std::vector<base::Variant>> filas_;
    long actual_ = -1;
};

}  // namespace ado
