#include "lookup/arbol_prefijos.h"

#include <QHash>

namespace lookup {

namespace {
QString clave(const QString& codigo) { return QStringLiteral("A") + codigo; }
}  // namespace

std::vector<int> PadresPorPrefijo(const QStringList& codigos) {
    std::vector<int> padres(codigos.size(), kPadreRaiz);
    QHash<QString, int> colocados;  // upper-case key -> index of its code
    colocados.reserve(codigos.size());
    for (int i = 0; i < codigos.size(); ++i) {
        const QString k = clave(codigos[i]).toUpper();
        if (colocados.contains(k)) {
            padres[i] = kClaveRepetida;
            continue;
        }
        // Longest prefix first; length 1 is the root's "A".
        for (int largo = k.size() - 1; largo > 1; --largo) {
            const auto hallado = colocados.constFind(QStringView(k).left(largo).toString());
            if (hallado != colocados.constEnd()) {
                padres[i] = hallado.value();
                break;
            }
        }
        colocados.insert(k, i);
    }
    return padres;
}

std::vector<int> PadresPorRecorrido(const QStringList& codigos) {
    std::vector<int> padres(codigos.size(), kPadreRaiz);
    QStringList claves;
    claves.reserve(codigos.size());
    for (const QString& c : codigos) claves << clave(c);
    std::vector<int> colocados;
    for (int i = 0; i < claves.size(); ++i) {
        const QString& k = claves[i];
        int mejor = kPadreRaiz;
        qsizetype largoMejor = 1;  // the root's key
        bool repetida = false;
        for (int j : colocados) {
            const QString& otra = claves[j];
            if (otra.compare(k, Qt::CaseInsensitive) == 0) {
                repetida = true;
                break;
            }
            if (otra.size() > largoMejor && k.startsWith(otra, Qt::CaseInsensitive)) {
                mejor = j;
                largoMejor = otra.size();
            }
        }
        if (repetida) {
            padres[i] = kClaveRepetida;
            continue;
        }
        padres[i] = mejor;
        colocados.push_back(i);
    }
    return padres;
}

}  // namespace lookup
