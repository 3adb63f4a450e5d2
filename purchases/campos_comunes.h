// The fields that the voucher record and every rate record of a voucher repeat (its
// document type, point of sale and number as written), written once per voucher.
#pragma once
#include <QString>
#include <optional>
#include "purchases/clasificacion.h"
#include "purchases/fila_compra.h"

namespace compras {

struct CamposComunes {
    QString tipoComprobante;  // the document type, 3 characters
    QString puntoDeVenta;     // Sucursal as "00000"
    QString numero;           // Numero as 20 zero-filled digits
};

CamposComunes EscribirCamposComunes(const FilaCompra& fila, const Clasificacion& c);

// One voucher's common fields, written on the first record that asks for them. A
// failure (a column the view lacks) keeps nothing: the next record fails the same way.
class CamposDelComprobante {
  public:
    CamposDelComprobante(const FilaCompra& fila, const Clasificacion& c) : fila_(fila), c_(c) {}
    const CamposComunes& operator()() {
        if (!campos_) campos_ = EscribirCamposComunes(fila_, c_);
        return *campos_;
    }

  private:
    const FilaCompra& fila_;
    const Clasificacion& c_;
    std::optional<CamposComunes> campos_;
};

}  // namespace compras
