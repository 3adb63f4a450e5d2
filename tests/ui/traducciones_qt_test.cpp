// Qt's Spanish translations: loaded from Qt's translations folder when installed, and
// nothing changes when the folder has none.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include "tests/common/carpeta_temporal.h"
#include "ui/traducciones_qt.h"

// A folder without translation files must report failure. Translation is left as it was, so the
// source text comes back unchanged.
TEST(TraduccionesQt, una_carpeta_sin_traducciones_no_cambia_nada) {
    prueba::CarpetaTemporal vacia;
    EXPECT_FALSE(ui::CargarTraduccionesQt(vacia.ruta()));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), QStringLiteral("Directory:"));
}

TEST(TraduccionesQt, los_dialogos_de_qt_hablan_castellano) {
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The test is skipped where Qt's Spanish catalogue is missing from Qt's translations folder,
    // since the load without a folder is checked against that folder.
    if (!QFile::exists(carpeta + QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "qt6-translations-l10n no está instalado";
    // Once the catalogue is loaded, texts from Qt's file dialog and platform theme come back in
    // Spanish.
    ASSERT_TRUE(ui::CargarTraduccionesQt());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), QStringLiteral("Directorio:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}
