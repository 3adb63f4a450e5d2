// PNG files read without asking the image plug-ins (see imagen_png.h).
#include "ui/imagen_png.h"

#include <QImageReader>

namespace ui {

QPixmap LeerPng(const QString& archivo) {
    QImageReader lector(archivo, "png");
    lector.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lector.read());
}

}  // namespace ui
