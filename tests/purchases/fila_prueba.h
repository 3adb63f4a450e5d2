// Rows of LIBROIVACOMPRAS for the tests, written as (column, value) pairs; amounts as
// the database gives them (Currency), rates as numbers, every other column Null.
#pragma once
#include <cmath>
#include <initializer_list>
#include <utility>
#include "purchases/fila_compra.h"

namespace prueba {

inline base::Variant importe(double v) { return base::Variant::Currency(std::llround(v * 10000.0)); }

inline compras::FilaCompra fila(std::initializer_list<std::pair<compras::Col, base::Variant>> valores) {
    compras::FilaCompra f;
    for (const auto& [columna, valor] : valores) f.Fijar(columna, valor);
    return f;
}

}  // namespace prueba
