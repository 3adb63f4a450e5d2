// The layout is the tax authority's voucher design, field by field in file order;
// the writer fills it with the voucher's values, in the same order.
#include "purchases/registro_comprobante.h"
#include "base/format.h"
#include "base/moneda.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "purchases/campos_comunes.h"
#include "purchases/formato_numerico.h"
#include "purchases/importes.h"
#include "purchases/tablas_de_codigos.h"

namespace compras {

const base::DisenoDeRegistro& DisenoComprobante() {
    using base::ClaseDeCampo;
    static const base::DisenoDeRegistro diseno(
        "de comprobantes",
        {
            {"Fecha", 8, ClaseDeCampo::Fecha},                                            // voucher date
            {"TipoComprobante", 3, ClaseDeCampo::Codigo, 0, &TablaComprobantes()},        // document type
            {"PuntoDeVenta", 5, ClaseDeCampo::Digitos},                                   // point of sale
            {"Numero", 20, ClaseDeCampo::Digitos},                                        // voucher number
            {"DespachoImportacion", 16, ClaseDeCampo::Texto},                             // import clearance (unused)
            {"CodigoDocumentoVendedor", 2, ClaseDeCampo::Codigo, 0, &TablaDocumentos()},  // seller document code
            {"NumeroVendedor", 20, ClaseDeCampo::Digitos},                                // seller number
            {"NombreVendedor", 30, ClaseDeCampo::Texto},                                  // seller name
            {"Total", 15, ClaseDeCampo::Importe, 2},                                      // total
            {"NoGravado", 15, ClaseDeCampo::Importe, 2},                                  // not taxed
            {"Exento", 15, ClaseDeCampo::Importe, 2},                                     // exempt
            {"PercepcionesIva", 15, ClaseDeCampo::Importe, 2},                            // VAT perceptions
            {"PercepcionesNacionales", 15, ClaseDeCampo::Importe, 2},                     // national taxes perceptions
            {"PercepcionesIngresosBrutos", 15, ClaseDeCampo::Importe, 2},                 // gross income perceptions
            {"PercepcionesMunicipales", 15, ClaseDeCampo::Importe, 2},                    // municipal perceptions
            {"ImpuestosInternos", 15, ClaseDeCampo::Importe, 2},                          // internal taxes
            {"Moneda", 3, ClaseDeCampo::Texto},                                           // currency
            {"TipoDeCambio", 10, ClaseDeCampo::Importe, 6},                        // exchange rate, 6 implied decimals
            {"CantidadAlicuotas", 1, ClaseDeCampo::Digitos},                       // VAT rate slots
            {"CodigoOperacion", 1, ClaseDeCampo::Codigo, 0, &TablaOperaciones()},  // operation code
            {"CreditoFiscal", 15, ClaseDeCampo::Importe, 2},                       // computable tax credit
            {"OtrosTributos", 15, ClaseDeCampo::Importe, 2},                       // other taxes
            {"CuitCorredor", 11, ClaseDeCampo::Digitos},                           // broker CUIT
            {"NombreCorredor", 30, ClaseDeCampo::Texto},                           // broker name
            {"IvaComision", 15, ClaseDeCampo::Importe, 2},                         // commission VAT
            {"FinDeLinea", 2, ClaseDeCampo::FinDeLinea},
        });
    return diseno;
}

QByteArray RegistroComprobante(const FilaCompra& fila, const Clasificacion& c, int cantidadAlicuotas) {
    CamposDelComprobante comunes(fila, c);
    return RegistroComprobante(fila, c, comunes, cantidadAlicuotas);
}

QByteArray RegistroComprobante(const FilaCompra& fila, const Clasificacion& c, CamposDelComprobante& comunes,
                               int cantidadAlicuotas) {
    // Fields that are the same on every record, and the same under any regional marks.
    static const QString quinceCeros = FmtNroAS400(QStringLiteral("0"), 15, 0);
    static const QString tipoDeCambio = FmtNroAS400(QStringLiteral("1"), 4, 6);
    static const QString cuitCorredor = FmtNroAS400(QStringLiteral("0"), 11, 0);
    // Exempt when the four VAT slots add up to 0 (an unused slot adds nothing).
    qint64 ivaTotal = 0;
    for (int slot = 1; slot <= 4; ++slot) ivaTotal = base::SumarMoneda(ivaTotal, ImporteDe(fila.Iva(slot)));
    const QString nombre = fila[Col::cabnombre].isNull() ? QString() : fila[Col::cabnombre].toString();
    const QString fecha = base::Format(fila[Col::Fecha], QStringLiteral("YYYYMMDD"));
    const CamposComunes& k = comunes();

    return DisenoComprobante().Armar({
        {"Fecha", fecha},
        {"TipoComprobante", k.tipoComprobante},
        {"PuntoDeVenta", k.puntoDeVenta},
        {"Numero", k.numero},
        {"DespachoImportacion", QString()},
        {"CodigoDocumentoVendedor", c.codigoVendedor},
        {"NumeroVendedor", c.vendedorEscrito},
        {"NombreVendedor", nombre},
        {"Total", CampoImporteRedondeado(fila.Importe(Col::Liva_Total))},
        {"NoGravado", CampoImporte(fila.Importe(Col::LIVA_ImpNetoNGrav))},
        {"Exento", CampoImporte(fila.Importe(Col::Liva_Exento))},
        {"PercepcionesIva", CampoImporte(fila.Importe(Col::Liva_Ret_Perc))},
        {"PercepcionesNacionales", CampoImporte(fila.Importe(Col::Liva_Ret_Ganancias))},
        {"PercepcionesIngresosBrutos", CampoImporte(fila.Importe(Col::Liva_Ret_IBtos))},
        {"PercepcionesMunicipales", quinceCeros},
        {"ImpuestosInternos", quinceCeros},
        {"Moneda", QStringLiteral("PES")},
        {"TipoDeCambio", tipoDeCambio},
        {"CantidadAlicuotas", QString::number(cantidadAlicuotas)},
        {"CodigoOperacion", ivaTotal == 0 ? QStringLiteral("E") : QStringLiteral("0")},
        {"CreditoFiscal", quinceCeros},
        {"OtrosTributos", quinceCeros},
        {"CuitCorredor", cuitCorredor},
        {"NombreCorredor", QString()},
        {"IvaComision", quinceCeros},
        {"FinDeLinea", QStringLiteral("\r\n")},
    });
}

}  // namespace compras
