#include "purchases/cod_alicuota.h"

QString CodAlicuota(const QString& alicuota) {
    struct Fila {
        const char* alicuota;
        const char* codigo;
    };
    static const Fila tabla[] = {
        {"5", "0008"},   {"21", "0005"},  {"10.5", "0004"}, {"10,5", "0004"},
        {"2.5", "0009"}, {"2,5", "0009"}, {"0", "0003"},
    };
    // Digits and marks only: the same in any case.
    for (const Fila& f : tabla)
        if (alicuota == QLatin1String(f.alicuota)) return QLatin1String(f.codigo);
    return QStringLiteral("0006");
}
