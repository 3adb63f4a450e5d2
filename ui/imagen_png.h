// An image of the program's or the style's PNG files, read as PNG. Asked to find out a
// file's format (QIcon::addFile, a QPixmap without a format), Qt loads every image
// plug-in it has (GIF, ICO, JPEG ...) to ask each one; the program's images are all PNG.
#pragma once
#include <QPixmap>
#include <QString>

namespace ui {

// A null pixmap when the file cannot be read as PNG.
QPixmap LeerPng(const QString& archivo);

}  // namespace ui
