// The article quick-create as the grid lookup window's "N&uevo" uses it. The window
// that creates articles lives beside the lookup windows, not below them, so the
// program installs it here at start (app/main.cpp); without one installed, "N&uevo" on
// the article tables starts the suite's article program instead.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace lookup {

// Shows the quick-create window modally with `codigoPropuesto` as the new article's
// identifier; the created identifier, or nothing when the user closed it without one.
using AltaRapidaArticulo = std::function<std::optional<QString>(const QString& codigoPropuesto, QWidget* duenio)>;

void InstalarAltaRapidaArticulo(AltaRapidaArticulo alta);
const AltaRapidaArticulo& AltaRapida();  // empty when none is installed

}  // namespace lookup
