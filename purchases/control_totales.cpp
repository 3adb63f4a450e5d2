#include "purchases/control_totales.h"
#include "base/moneda.h"

namespace compras {

namespace {

const Col kPartes[] = {Col::Liva_Ret_Ganancias, Col::LIVA_ImpNetoNGrav, Col::LIVA_ImpNetoGrav, Col::Liva_Exento,
                       Col::Liva_Ret_Perc,      Col::Liva_Ret_IBtos,    Col::Liva_ImpIva,      Col::Liva_ImpIva2,
                       Col::Liva_ImpIva3,       Col::Liva_ImpIva4};

// A value as the line writes it: with the regional marks; a null writes nothing.
QString texto(const FilaCompra& fila, Col c) {
    const base::Variant& v = fila[c];
    return v.isNull() ? QString() : v.toString();
}

QString textoImporte(qint64 importe) { return base::Variant::Currency(importe).toString(); }

}  // namespace

qint64 DiferenciaTotales(const FilaCompra& fila) {
    // Amount arithmetic: a result beyond the currency's range is the overflow error.
    qint64 diferencia = fila.Importe(Col::Liva_Total);
    for (Col c : kPartes) diferencia = base::RestarMoneda(diferencia, fila.Importe(c));
    return diferencia;
}

QString LineaErrorTotales(const FilaCompra& fila) {
    const qint64 diferencia = DiferenciaTotales(fila);
    if (diferencia <= 100) return QString();  // 0.01 in ten thousandths
    qint64 iva = 0;
    for (Col c : {Col::Liva_ImpIva, Col::Liva_ImpIva2, Col::Liva_ImpIva3, Col::Liva_ImpIva4})
        iva = base::SumarMoneda(iva, fila.Importe(c));
    return QStringLiteral("Totales incorrectos: ") + texto(fila, Col::TC) + texto(fila, Col::Sucursal) +
           QStringLiteral("-") + texto(fila, Col::Numero) + QStringLiteral(" ") + texto(fila, Col::Letra) +
           QStringLiteral(" Cuenta ") + texto(fila, Col::Cuenta) + QStringLiteral(" ") + texto(fila, Col::cabnombre) +
           QStringLiteral(" , ") + texto(fila, Col::Liva_Total) + QStringLiteral(" ; ") +
           texto(fila, Col::LIVA_ImpNetoNGrav) + QStringLiteral(" ; ") + texto(fila, Col::LIVA_ImpNetoGrav) +
           QStringLiteral(" ; ") + texto(fila, Col::Liva_Exento) + QStringLiteral(" ; ") +
           texto(fila, Col::Liva_Ret_Perc) + QStringLiteral(" ; ") + texto(fila, Col::Liva_Ret_IBtos) +
           QStringLiteral(" ; ") + QStringLiteral(" ; ") + texto(fila, Col::Liva_Ret_Ganancias) + QStringLiteral(" ") +
           textoImporte(iva) + QStringLiteral(" DIFERENCIA ") + textoImporte(diferencia);
}

}  // namespace compras
