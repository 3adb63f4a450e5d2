// The voucher record of the purchases file: 325 characters and CR LF per voucher, in
// Windows-1252, each width counting bytes. Its layout is declared once
// (DisenoComprobante) and serves the writer and the reader of the file.
#pragma once
#include <QByteArray>
#include "base/diseno_registro.h"
#include "purchases/campos_comunes.h"
#include "purchases/clasificacion.h"
#include "purchases/fila_compra.h"

namespace compras {

constexpr int kLargoComprobante = 327;  // CR LF included

const base::DisenoDeRegistro& DisenoComprobante();

QByteArray RegistroComprobante(const FilaCompra& fila, const Clasificacion& c, int cantidadAlicuotas);
// The same with the voucher's common fields written once for all its records.
QByteArray RegistroComprobante(const FilaCompra& fila, const Clasificacion& c, CamposDelComprobante& comunes,
                               int cantidadAlicuotas);

}  // namespace compras
