// The purchases VAT book export of one month (the tax authority's CITI purchases
// regime): the voucher file COMPRAS_<MMM><yyy>.TXT and the rate file
// COMPRAS_<MMM><yyy>Alicuota.TXT in the destination folder, and the list of vouchers
// whose totals do not add up, <DDMMYYYY>ERROR.TXT in the temporary folder.
//
// Rows are streamed from a forward-only recordset into working files in the temporary
// folder; the final files are then replaced whole, both or neither: an abandoned or
// failed run leaves the previous files as they were. Every message goes through the
// operator; run-time failures go to the companion library's error dialog as
// "ActualizarDatos" (4 retries the step, 5 goes on, anything else abandons the run).
#pragma once
#include <QString>
#include "base/resultado.h"

namespace compras {

// What the main window holds when the export starts.
struct PedidoCompras {
    int indiceMes = -1;  // the month list's index (negative: none chosen)
    QString etiqueta;    // the month list's tag: ENE ... DIC
    QString anio;        // the year field's text
    QString desde;       // period start, dd/mm/yyyy
    QString hasta;       // period end, dd/mm/yyyy
    QString carpeta;     // destination folder; empty: the files stay in the temporary folder
};

base::Resultado ExportarCompras(const PedidoCompras& pedido);

// The folder of the working files and the error list (base::CarpetaTrabajo: TEMP, TMP
// or TMPDIR, else the user's private folder); ends with "/".
QString CarpetaDeTrabajo();

// The final names for a destination folder, month tag and period end
// ("COMPRAS_DIC026.TXT" for DIC and 31/12/2026).
QString NombreComprobantes(const QString& carpeta, const QString& etiqueta, const QString& hasta);
QString NombreAlicuotas(const QString& carpeta, const QString& etiqueta, const QString& hasta);

}  // namespace compras
