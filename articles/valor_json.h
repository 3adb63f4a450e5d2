// The values the JSON reader produces: a small tree of texts, booleans, the null value,
// numbers, ordered lists (positions from 1) and dictionaries (keys compared
// case-sensitively, insertion order kept, each key at most once). Lists and
// dictionaries are shared objects, as the suite's collections are: copying a value
// copies the reference.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ListaJson;
class DiccionarioJson;

class ValorJson {
  public:
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Lista, Diccionario };

    ValorJson() = default;  // Vacio: nothing / the empty value
    static ValorJson Nulo();
    static ValorJson Booleano(bool b);
    static ValorJson Numero(double n);
    static ValorJson Texto(const QString& s);
    static ValorJson DeLista(std::shared_ptr<ListaJson> l);
    static ValorJson DeDiccionario(std::shared_ptr<DiccionarioJson> d);

    Tipo tipo() const { return tipo_; }
    bool esVacio() const { return tipo_ == Tipo::Vacio; }
    bool esNulo() const { return tipo_ == Tipo::Nulo; }
    bool esDiccionario() const { return tipo_ == Tipo::Diccionario; }
    bool esLista() const { return tipo_ == Tipo::Lista; }

    bool booleano() const { return b_; }
    double numero() const { return n_; }
    // The text of a text value; empty for every other kind.
    const QString& texto() const { return s_; }
    // nullptr unless the value is of that kind.
    const ListaJson* lista() const { return lista_.get(); }
    const DiccionarioJson* diccionario() const { return dic_.get(); }

  private:
    Tipo tipo_ = Tipo::Vacio;
    bool b_ = false;
    double n_ = 0;
    QString s_;
    std::shared_ptr<ListaJson> lista_;
    std::shared_ptr<DiccionarioJson> dic_;
};

class ListaJson {
  public:
    void Add(ValorJson v) { valores_.push_back(std::move(v)); }
    int Count() const { return int(valores_.size()); }
    // Position from 1; outside 1..Count the empty value.
    ValorJson Item(int posicion) const;

  private:
    std::vector<ValorJson> valores_;
};

class DiccionarioJson {
  public:
    // Adds the pair; false (and nothing changes) when the key is already present.
    bool Add(const QString& clave, ValorJson v);
    bool Exists(const QString& clave) const { return indice_.contains(clave); }
    // The value of the key; the empty value when the key is absent.
    ValorJson Item(const QString& clave) const;
    int Count() const { return int(claves_.size()); }
    const QStringList& Keys() const { return claves_; }  // in insertion order

  private:
    QStringList claves_;
    std::vector<ValorJson> valores_;
    QHash<QString, int> indice_;
};
