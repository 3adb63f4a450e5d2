// The layout is the tax authority's rate design, field by field in file order; fields
// 1 to 5 repeat the voucher's values on every line of the voucher.
#include "purchases/registro_alicuota.h"
#include <limits>
#include <vector>
#include "base/format.h"
#include "base/moneda.h"
#include "base/regional.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "purchases/campos_comunes.h"
#include "purchases/cod_alicuota.h"
#include "purchases/formato_numerico.h"
#include "purchases/importes.h"
#include "purchases/tablas_de_codigos.h"

namespace compras {

namespace {

// The rate read from its text under the regional marks. A month holds a handful of
// different rates: the last few read are kept with their values.
qint64 alicuotaLeida(const QString& texto) {
    struct Leida {
        QString texto;
        qint64 valor;
    };
    thread_local std::vector<Leida> leidas;
    thread_local QChar decimal, miles;
    const base::Regional& regional = base::Regional::actual();
    if (regional.decimal != decimal || regional.miles != miles) {
        leidas.clear();
        decimal = regional.decimal;
        miles = regional.miles;
    }
    for (const Leida& l : leidas)
        if (l.texto == texto) return l.valor;
    const qint64 valor = ZkGeneral().TextoAImporte(texto);  // a failure keeps nothing
    if (leidas.size() >= 16) leidas.clear();
    leidas.push_back({texto, valor});
    return valor;
}

}  // namespace

qint64 NetoGravado(const FilaCompra& fila, int slot) {
    qint64 iva = ImporteDe(fila.Iva(slot));
    if (iva < 0) iva = -iva;
    const qint64 alicuota = alicuotaLeida(fila.Alicuota(slot).toString());
    qint64 neto = 0;
    if (iva > 0 && alicuota > 0) {
        // 100 x VAT / rate as an amount of four decimals, on the exact digits.
        neto = base::MultiplicarDividirMoneda(iva, qint64{100} * 10000, alicuota);
    }
    // Rounded half to even to the configured decimals, as FmtMoneda(-1) writes it.
    const int decimales = DecimalesDeFmtMoneda(-1);
    if (decimales >= 4) return neto;
    qint64 divisor = 1;
    for (int k = decimales; k < 4; ++k) divisor *= 10;
    if (neto > std::numeric_limits<qint64>::max() - divisor) {
        // At the range's end the rounding may leave it: FmtMoneda tells.
        const QString redondeado = FmtMoneda(TextoImporte(neto), base::Variant(-1), false);
        return ZkGeneral().TextoAImporte(redondeado);
    }
    qint64 cociente = neto / divisor;
    const qint64 resto = neto % divisor;
    if (2 * resto > divisor || (2 * resto == divisor && cociente % 2 == 1)) ++cociente;
    return cociente * divisor;
}

QString CodigoAlicuota(const FilaCompra& fila, int slot) {
    if (ImporteDe(fila.Iva(slot)) == 0) return CodAlicuota(QStringLiteral("0"));
    return CodAlicuota(fila.Alicuota(slot).toString());
}

const base::DisenoDeRegistro& DisenoAlicuota() {
    using base::ClaseDeCampo;
    static const base::DisenoDeRegistro diseno(
        "de alícuotas",
        {
            {"TipoComprobante", 3, ClaseDeCampo::Codigo, 0, &TablaComprobantes()},        // document type
            {"PuntoDeVenta", 5, ClaseDeCampo::Digitos},                                   // point of sale
            {"Numero", 20, ClaseDeCampo::Digitos},                                        // voucher number
            {"CodigoDocumentoVendedor", 2, ClaseDeCampo::Codigo, 0, &TablaDocumentos()},  // seller document code
            {"NumeroVendedor", 20, ClaseDeCampo::Digitos},                                // seller number
            {"NetoGravado", 15, ClaseDeCampo::Importe, 2},                                // net taxable amount
            {"Alicuota", 4, ClaseDeCampo::Codigo, 0, &TablaAlicuotas()},                  // rate code
            {"Iva", 15, ClaseDeCampo::Importe, 2},                                        // VAT
            {"FinDeLinea", 2, ClaseDeCampo::FinDeLinea},
        });
    return diseno;
}

QByteArray RegistroAlicuota(const FilaCompra& fila, const Clasificacion& c, int slot) {
    CamposDelComprobante comunes(fila, c);
    return RegistroAlicuota(fila, c, comunes, slot);
}

QByteArray RegistroAlicuota(const FilaCompra& fila, const Clasificacion& c, CamposDelComprobante& comunes, int slot) {
    const CamposComunes& k = comunes();
    return DisenoAlicuota().Armar({
        {"TipoComprobante", k.tipoComprobante},
        {"PuntoDeVenta", k.puntoDeVenta},
        {"Numero", k.numero},
        {"CodigoDocumentoVendedor", c.codigoVendedor},
        {"NumeroVendedor", c.vendedorEscrito},
        {"NetoGravado", CampoImporte(NetoGravado(fila, slot))},
        {"Alicuota", CodigoAlicuota(fila, slot)},
        {"Iva", CampoImporte(ImporteDe(fila.Iva(slot)))},
        {"FinDeLinea", QStringLiteral("\r\n")},
    });
}

}  // namespace compras
