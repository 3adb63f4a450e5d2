// Names the cases of a parameterized table by their `nombre` field, so that every case
// has a readable name that is the same on every run (ctest lists it, --rerun-failed finds
// it). A name holds letters, digits and "_" only and is unique within its table.
//
//   struct CasoCfg { const char* nombre; const char* clave; ... };
//   INSTANTIATE_TEST_SUITE_P(Claves, LecturaCfg, ::testing::Values(CasoCfg{"cuit", "CUIT", ...}),
//                            prueba::PorNombre());
#pragma once
#include <gtest/gtest.h>
#include <string>

namespace prueba {
struct PorNombre {
    template <class Caso>
    std::string operator()(const ::testing::TestParamInfo<Caso>& info) const {
        return info.param.nombre;
    }
};
}  // namespace prueba
