// libFuzzer entry for ReadJson: any bytes, read as UTF-8 or (first byte odd) as UTF-16
// code units, including lone surrogates. The reader must end, stay inside the text,
// answer nothing, a list or a dictionary, and give a tree that can be walked whole.
#include <QString>
#include <cstdint>
#include <cstdlib>
#include "articles/lector_json.h"
#include "base/regional.h"

namespace {
size_t recorrer(const ValorJson& v, int nivel) {
    if (nivel > kProfundidadMaximaJson + 1) std::abort();
    size_t n = 1 + size_t(v.texto().size());
    if (const ListaJson* l = v.lista())
        for (int i = 1; i <= l->Count(); ++i) n += recorrer(l->Item(i), nivel + 1);
    if (const DiccionarioJson* d = v.diccionario())
        for (const QString& k : d->Keys()) n += size_t(k.size()) + recorrer(d->Item(k), nivel + 1);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::Regional::establecer(base::Regional::desdeLocale(QStringLiteral("es_AR")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio) {
    if (tamanio == 0) {
        if (!ReadJson(QString()).esVacio()) std::abort();
        return 0;
    }
    QString texto;
    if (datos[0] & 1)
        texto = QString(reinterpret_cast<const QChar*>(datos + 1), qsizetype((tamanio - 1) / 2));
    else
        texto = QString::fromUtf8(reinterpret_cast<const char*>(datos + 1), qsizetype(tamanio - 1));
    const ValorJson v = ReadJson(texto);
    if (!v.esVacio() && !v.esLista() && !v.esDiccionario()) std::abort();
    recorrer(v, 0);
    return 0;
}
