/*
 * Each named constructor sets the kind and the one field that kind uses, leaving the rest at their
 * defaults. Lists read by position from 1, and dictionaries keep their keys in order with a hash
 * from key to slot. Both answer the empty value when nothing is there.
 */
#include "articles/valor_json.h"

ValorJson ValorJson::Nulo() {
    ValorJson v;
    v.tipo_ = Tipo::Nulo;
    return v;
}

ValorJson ValorJson::Booleano(bool b) {
    ValorJson v;
    v.tipo_ = Tipo::Booleano;
    v.b_ = b;
    return v;
}

ValorJson ValorJson::Numero(double n) {
    ValorJson v;
    v.tipo_ = Tipo::Numero;
    v.n_ = n;
    return v;
}

ValorJson ValorJson::Texto(const QString& s) {
    ValorJson v;
    v.tipo_ = Tipo::Texto;
    v.s_ = s;
    return v;
}

ValorJson ValorJson::DeLista(std::shared_ptr<ListaJson> l) {
    ValorJson v;
    v.tipo_ = Tipo::Lista;
    v.lista_ = std::move(l);
    return v;
}

ValorJson ValorJson::DeDiccionario(std::shared_ptr<DiccionarioJson> d) {
    ValorJson v;
    v.tipo_ = Tipo::Diccionario;
    v.dic_ = std::move(d);
    return v;
}

ValorJson ListaJson::Item(int posicion) const {
    // With Count 3, positions 1..3 read slots 0..2, and positions 0 or 4 give the empty value.
    if (posicion < 1 || posicion > Count()) return ValorJson();
    return valores_[size_t(posicion - 1)];
}

bool DiccionarioJson::Add(const QString& clave, ValorJson v) {
    // A repeated key is refused before anything changes, which keeps claves_, valores_ and indice_
    // in step: indice_ maps each key to its slot in the other two.
    if (indice_.contains(clave)) return false;
    indice_.insert(clave, int(claves_.size()));
    claves_.append(clave);
    valores_.push_back(std::move(v));
    return true;
}

ValorJson DiccionarioJson::Item(const QString& clave) const {
    const auto it = indice_.constFind(clave);
    return it == indice_.cend() ? ValorJson() : valores_[size_t(*it)];
}
