// Findings kept aside on disk until their place in the report comes (the rate file's,
// found while the voucher file is still being read), in constant memory.
#pragma once
#include <QTemporaryFile>
#include "app/verificacion/hallazgos.h"

namespace verificacion {

class HallazgosDiferidos : public DestinoDeHallazgos {
  public:
    HallazgosDiferidos();  // Error 75 when no temporary file can be made
    void Agregar(const Hallazgo& h) override;
    // Hands them on, in the order they came; then there are none.
    void Volcar(DestinoDeHallazgos& destino);

  private:
    QTemporaryFile archivo_;
    qint64 cantidad_ = 0;
};

}  // namespace verificacion
