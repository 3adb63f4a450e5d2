// The voucher record of the purchases file: 325 characters and CR LF per voucher, in
// Windows-1252, each width counting bytes.
#pragma once
#include <QByteArray>
#include "purchases/clasificacion.h"
#include "purchases/fila_compra.h"

namespace compras {

constexpr int kLargoComprobante = 327;   // CR LF included

QByteArray RegistroComprobante(const FilaCompra& fila, const Clasificacion& c, int cantidadAlicuotas);

}  // namespace compras
