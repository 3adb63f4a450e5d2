#include "purchases/tablas_de_codigos.h"

namespace compras {

const base::TablaDeCodigos& TablaComprobantes() {
    // Facturas, notas de débito y crédito, recibos, notas de venta de las clases A, B,
    // C, E y M; liquidaciones, tiques, despachos, comprobantes de la RG 1415 y las
    // facturas de crédito electrónicas MiPyMEs; 080 el informe diario de cierre (zeta).
    static const base::TablaDeCodigos tabla{
        "tabla de comprobantes",
        {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013", "015", "016",
         "017", "018", "019", "020", "021", "022", "023", "024", "025", "026", "027", "028", "029", "030", "031",
         "032", "033", "034", "035", "036", "037", "038", "039", "040", "041", "042", "043", "044", "045", "046",
         "047", "048", "049", "050", "051", "052", "053", "054", "055", "056", "057", "058", "059", "060", "061",
         "063", "064", "065", "066", "067", "068", "069", "070", "071", "080", "081", "082", "083", "084", "085",
         "086", "087", "088", "089", "090", "091", "092", "093", "094", "095", "096", "097", "099", "101", "102",
         "103", "104", "110", "111", "112", "113", "114", "115", "116", "117", "118", "119", "120", "201", "202",
         "203", "206", "207", "208", "211", "212", "213", "331", "332"}};
    return tabla;
}

const base::TablaDeCodigos& TablaDocumentos() {
    // Cédulas de identidad por provincia (00-24), CDI, CUIT, CUIL, LE, LC, cédula
    // extranjera, en trámite, acta de nacimiento, pasaporte, DNI, sin identificar.
    static const base::TablaDeCodigos tabla{
        "tabla de documentos", {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                                "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "30",
                                "80", "86", "87", "89", "90", "91", "92", "93", "94", "95", "96", "99"}};
    return tabla;
}

const base::TablaDeCodigos& TablaAlicuotas() {
    static const base::TablaDeCodigos tabla{"tabla de alícuotas de IVA",
                                            {"0003", "0004", "0005", "0006", "0008", "0009"}};
    return tabla;
}

const base::TablaDeCodigos& TablaOperaciones() {
    // 0 no corresponde, A no alcanzado, C canje, E exentas, N no gravado, T reintegro.
    static const base::TablaDeCodigos tabla{"tabla de códigos de operación", {"0", "A", "C", "E", "N", "T"}};
    return tabla;
}

int PorcentajeDeAlicuota(const QString& codigo) {
    struct Alicuota {
        const char* codigo;
        int centesimos;
    };
    static const Alicuota alicuotas[] = {{"0003", 0},    {"0004", 1050}, {"0005", 2100},
                                         {"0006", 2700}, {"0008", 500},  {"0009", 250}};
    for (const Alicuota& a : alicuotas)
        if (codigo == QLatin1String(a.codigo)) return a.centesimos;
    return -1;
}

}  // namespace compras
