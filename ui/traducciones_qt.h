// Qt's own texts in Spanish: the standard dialogs (folder chooser, message boxes),
// buttons and context menus speak the program's language.
#pragma once
#include <QString>

namespace ui {

// Installs Qt's Spanish translations (qtbase) from Qt's translations folder, or from
// `carpeta` when given. Returns false, and changes nothing, when they are not
// installed there (Debian's qt6-translations-l10n provides them).
bool CargarTraduccionesQt(const QString& carpeta = QString());

}  // namespace ui
