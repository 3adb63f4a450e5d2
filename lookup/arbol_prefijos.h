// The tree by code prefixes: each code hangs from the node whose key is the longest
// prefix of its own key among the codes before it (any case), or from the root. Keys
// are "A" + code, so the root's key "A" is a prefix of every key.
//
// PadresPorPrefijo keeps a hash of the keys already placed and looks up each prefix of
// a new key from the longest down, so the work grows with rows x key length.
// PadresPorRecorrido is the plain loop that compares each new key with every node
// placed before it; it is kept as the reference the index is tested and measured against.
#pragma once
#include <QStringList>
#include <vector>

namespace lookup {

constexpr int kPadreRaiz = -1;      // hangs from the root
constexpr int kClaveRepetida = -2;  // a key already in the tree (any case): left out

// For each code, the index of its parent code, kPadreRaiz or kClaveRepetida.
std::vector<int> PadresPorPrefijo(const QStringList& codigos);
std::vector<int> PadresPorRecorrido(const QStringList& codigos);

}  // namespace lookup
