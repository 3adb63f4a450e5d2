// The program-wide lookup engine object.
#include "session/lib_clscons3.h"

#include "base/globales.h"

Lib_ClsCons3& ClsCons3() {
    static base::Global<Lib_ClsCons3> motor;
    return motor.obtener();
}
