#include "app/alta_rapida_articulos.h"

#include <QLineEdit>
#include "articles/frm_art_alta.h"
#include "lookup/alta_rapida.h"

void InstalarAltaRapidaDeArticulos() {
    lookup::InstalarAltaRapidaArticulo([](const QString& codigoPropuesto, QWidget* duenio) -> std::optional<QString> {
        FrmArtAlta ventana(duenio);
        ventana.Campo(QStringLiteral("Codigo"))->setText(codigoPropuesto);
        ventana.exec();
        if (ventana.CodArtNuevo.isEmpty()) return std::nullopt;
        return ventana.CodArtNuevo;
    });
}
