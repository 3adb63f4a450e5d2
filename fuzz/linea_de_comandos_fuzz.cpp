// libFuzzer entry for the command line: the input, split at NUL bytes, is the list of
// words after the program's name. Reading must end with a run or a message, never a
// crash; a run has no message, its options are all in the table, at most one job, and
// the texts that go into statements (--consulta, --campo) passed their checks.
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "app/consulta_valida.h"
#include "app/linea_de_comandos.h"

namespace {
[[noreturn]] void falla(const char* que, const QString& texto) {
    fprintf(stderr, "invariante roto: %s: %s\n", que, qPrintable(texto));
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio) {
    QStringList palabras;
    for (const QByteArray& p : QByteArray(reinterpret_cast<const char*>(datos), qsizetype(tamanio)).split('\0'))
        palabras << QString::fromUtf8(p);
    const LineaDeComandos l = LineaDeComandos::Leer(palabras);
    LineaDeComandos::Ayuda();
    if (!l.error.isEmpty()) return 0;
    int trabajos = 0;
    for (auto it = l.valores.cbegin(); it != l.valores.cend(); ++it) {
        const Opcion* o = BuscarOpcion(it.key());
        if (!o) falla("una opción fuera de la tabla", it.key());
        if (o->clase == ClaseDeOpcion::Trabajo) ++trabajos;
    }
    if (trabajos > 1) falla("más de un trabajo", palabras.join(QLatin1Char(' ')));
    if (l.tiene("--consulta") && !ValidarConsulta(l.valor("--consulta")).isEmpty())
        falla("--consulta sin revisar", l.valor("--consulta"));
    if (l.tiene("--campo") && !ValidarColumna(l.valor("--campo")).isEmpty())
        falla("--campo sin revisar", l.valor("--campo"));
    l.trabajo();
    l.sinVentana();
    return 0;
}
