#include "purchases/campos_comunes.h"
#include "base/format.h"
#include "base/texto.h"
#include "companion/zorvkit.h"

namespace compras {

CamposComunes EscribirCamposComunes(const FilaCompra& fila, const Clasificacion& c) {
    static const QString veinteCeros = base::StringOf(20, QLatin1Char('0'));
    CamposComunes r;
    r.tipoComprobante = ZkGeneral().AnchoFijo(base::Trim(c.tipoDocumento), 3);
    r.puntoDeVenta = base::Format(fila[Col::Sucursal], QStringLiteral("00000"));
    r.numero = base::Format(fila[Col::Numero], veinteCeros);
    return r;
}

}  // namespace compras
