// The rows of a result set held in memory: a provider keeps them when the result is
// not the last statement of its batch (the statements after it may change what it
// would read) and hands them on as any other cursor.
#pragma once
#include <cassert>
#include <memory>
#include <vector>
#include "ado/provider.h"

namespace ado {

class CursorRetenido : public Cursor {
  public:
    // Reads every row of `origen` now.
    CursorRetenido(Cursor& origen, Errors& errores);
    bool Siguiente(Errors&) override { return ++actual_ < static_cast<long>(filas_.size()); }
    const std::vector<ColumnaResultado>& Columnas() const override { return columnas_; }
    // The current row: read only after a Siguiente that answered true.
    base::Variant Valor(int c) const override {
        assert(actual_ >= 0 && actual_ < static_cast<long>(filas_.size()));
        assert(c >= 0 && static_cast<size_t>(c) < filas_[static_cast<size_t>(actual_)].size());
        return filas_[static_cast<size_t>(actual_)][static_cast<size_t>(c)];
    }

  private:
    std::vector<ColumnaResultado> columnas_;
    std::vector<std::vector<base::Variant>> filas_;
    long actual_ = -1;
};

// A batch's result is the first result set of its statements: the cursor itself when
// its statement is the batch's last, its rows held otherwise (what comes after may
// change them); result sets after the first are read and dropped.
void TomarResultado(std::unique_ptr<Cursor>& resultado, std::unique_ptr<Cursor> cursor, bool ultima, Errors& errores);

}  // namespace ado
