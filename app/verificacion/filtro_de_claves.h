// A set of keys in little memory for a pass over a file of any size: it answers "surely
// not put" or "maybe put" (a filter of bits, a few per key), never "not put" for a key
// that was.
#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace verificacion {

class FiltroDeClaves {
  public:
    explicit FiltroDeClaves(qint64 clavesEsperadas);
    void Poner(const QByteArray& clave);
    bool PuedeEstar(const QByteArray& clave) const;

  private:
    std::vector<quint64> bits_;
    quint64 mascara_ = 0;
};

}  // namespace verificacion
