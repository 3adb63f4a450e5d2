// The program-wide objects of the companion library: each is created on first use
// and dropped by base::ReiniciarGlobales (tests), after which the next use creates a
// fresh one.
#include "companion/zorvkit.h"
#include "base/globales.h"

namespace {
template <class T>
T& unico() {
    static base::Global<T> objeto;
    return objeto.obtener();
}
}  // namespace

ZkGeneralClass& ZkGeneral() { return unico<ZkGeneralClass>(); }
ZkControlesClass& ZkControles() { return unico<ZkControlesClass>(); }
ZkSesionClass& ZkSesion() { return unico<ZkSesionClass>(); }
ZkArchivoIniClass& ZkArchivoIni() { return unico<ZkArchivoIniClass>(); }
ZkAvanceClass& ZkAvance() { return unico<ZkAvanceClass>(); }
ZkDialogoArchivoClass& ZkDialogoArchivo() { return unico<ZkDialogoArchivoClass>(); }
