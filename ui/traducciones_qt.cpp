// Qt's Spanish translations: one translator for the whole program, installed once.
#include "ui/traducciones_qt.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace ui {

bool CargarTraduccionesQt(const QString& carpeta) {
    const QString donde = carpeta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : carpeta;
    auto traductor = std::make_unique<QTranslator>();
    // qtbase_es_AR, then qtbase_es: the Argentine texts where Qt has them.
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qtbase"), QStringLiteral("_"),
                         donde))
        return false;
    static std::unique_ptr<QTranslator> instalado;
    if (instalado) QCoreApplication::removeTranslator(instalado.get());
    instalado = std::move(traductor);
    QCoreApplication::installTranslator(instalado.get());
    return true;
}

}  // namespace ui
