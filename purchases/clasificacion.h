// The classification of a purchase voucher for the tax authority's files: its
// document-type code (the type table, or the suite's receipt books for types of its
// own), the seller's document code ("80" CUIT, "99" other), the seller's number and the
// number of VAT rate slots it declares.
#pragma once
#include <QString>
#include <vector>
#include "base/pasos.h"
#include "purchases/fila_compra.h"

namespace compras {

struct Clasificacion {
    QString tipoDocumento;    // "01", "0R", ... or what the receipt book says (may be empty)
    QString codigoVendedor;   // "80" or "99"
    QString numeroVendedor;   // cabcuit without "-", "/" and blanks
    QString vendedorEscrito;  // the seller number as both files write it (20 characters)
};

// The trimmed TC followed by the trimmed Letra ("FCC" + "A" = "FCCA").
QString ClaveTipo(const FilaCompra& fila);

// The steps that fill `c` for the row, in order: the seller's number (cabcuit read
// directly: a null is a failure), the type table (CABCONDIVA read directly where a row
// consults it), the seller number as written. Each is one guarded step of the export.
std::vector<base::Paso> PasosClasificacion(const FilaCompra& fila, Clasificacion& c);

// The same steps run one after the other; a failure propagates.
Clasificacion Clasificar(const FilaCompra& fila);

// The document-type code of a type the table does not know: column CpteDGI<letra> of
// the receipt book V_TA_CPTE whose CODIGO is `tipo`, whose LETRAS hold the letter and
// whose <letra>_SUC_DEFAULT is the point of sale; empty when no book matches.
QString CodigoDeTalonario(const QString& tipo, const QString& letra, const QString& sucursal);

// 1, plus one for each of slots 2, 3 and 4 whose VAT amount is greater than 0.
int CantidadAlicuotas(const FilaCompra& fila);

}  // namespace compras
