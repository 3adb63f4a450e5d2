// The rate records of the purchases rate file: one 84-character line and CR LF per
// written VAT slot of a voucher, in Windows-1252.
#pragma once
#include <QByteArray>
#include <QString>
#include "base/diseno_registro.h"
#include "purchases/campos_comunes.h"
#include "purchases/clasificacion.h"
#include "purchases/fila_compra.h"

namespace compras {

constexpr int kLargoAlicuota = 86;  // CR LF included

// The net taxable amount of a slot derived from its VAT and rate (100 x VAT / rate),
// rounded to the configured decimals; 0 when either is not positive. The slot's VAT
// and rate are read directly: a null rate is a failure (Error 94), a null VAT is 0.
qint64 NetoGravado(const FilaCompra& fila, int slot);

// "0003" for a slot whose VAT is 0, else the code of its rate written with the
// regional marks (10,5 and 10.5 both give "0004").
QString CodigoAlicuota(const FilaCompra& fila, int slot);

// The rate record's layout, declared once for the writer and the reader.
const base::DisenoDeRegistro& DisenoAlicuota();

// Record of slot 1 to 4.
QByteArray RegistroAlicuota(const FilaCompra& fila, const Clasificacion& c, int slot);
// The same with the voucher's common fields written once for all its records.
QByteArray RegistroAlicuota(const FilaCompra& fila, const Clasificacion& c, CamposDelComprobante& comunes, int slot);

}  // namespace compras
