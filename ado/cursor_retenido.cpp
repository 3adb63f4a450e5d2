// Held rows (see cursor_retenido.h).
#include "ado/cursor_retenido.h"

namespace ado {

CursorRetenido::CursorRetenido(Cursor& origen, Errors& errores) {
    while (origen.Siguiente(errores)) {
        std::vector<base::Variant> fila;
        for (size_t c = 0; c < origen.Columnas().size(); ++c) fila.push_back(origen.Valor(static_cast<int>(c)));
        filas_.push_back(std::move(fila));
    }
    columnas_ = origen.Columnas();
}

void TomarResultado(std::unique_ptr<Cursor>& resultado, std::unique_ptr<Cursor> cursor, bool ultima, Errors& errores) {
    if (resultado) {
        CursorRetenido descartado(*cursor, errores);
    } else if (ultima) {
        resultado = std::move(cursor);
    } else {
        resultado = std::make_unique<CursorRetenido>(*cursor, errores);
    }
}

}  // namespace ado
