#include "purchases/cod_alicuota.h"
#include "base/texto.h"

QString CodAlicuota(const QString& alicuota) {
    struct Fila {
        const char* alicuota;
        const char* codigo;
    };
    static const Fila tabla[] = {
        {"5", "0008"},   {"21", "0005"},  {"10.5", "0004"}, {"10,5", "0004"},
        {"2.5", "0009"}, {"2,5", "0009"}, {"0", "0003"},
    };
    for (const Fila& f : tabla)
        if (base::Iguales(alicuota, QLatin1String(f.alicuota))) return QLatin1String(f.codigo);
    return QStringLiteral("0006");
}
