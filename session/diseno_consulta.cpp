// The layout of a consultas.qvx record, on its own so that whatever reads the file (the
// lookup engine, its fuzzing harness) needs nothing else of the start-up.
#include "session/consultas.h"

const base::DisenoDeRegistro& DisenoDefinicionConsulta() {
    using base::ClaseDeCampo;
    static const base::DisenoDeRegistro diseno(
        "de consultas.qvx", {
                                {"Nombre", 100, ClaseDeCampo::Texto},     // caption of the entity
                                {"Tabla", 100, ClaseDeCampo::Texto},      // the lookup's table or view (the key)
                                {"Campos", 500, ClaseDeCampo::Texto},     // "|"-separated column list
                                {"Condicion", 500, ClaseDeCampo::Texto},  // filter, blank in the standard set
                                {"FinLinea", 2, ClaseDeCampo::FinDeLinea},
                            });
    return diseno;
}
