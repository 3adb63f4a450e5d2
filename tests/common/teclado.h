// prueba::Teclear: types a text into a widget key by key, as a user does, so that the
// widget's validator and the window's key handling see every key.
#pragma once
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace prueba {

inline void Teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        const int tecla = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &soltada);
    }
}

}  // namespace prueba
