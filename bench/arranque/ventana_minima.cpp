// The least a Qt program does to paint a window like the main window: an application,
// a fixed-size window with a title and a few children, shown; it ends once painted
// (salir_al_pintar.cpp). The baseline of the program's start-up to its main window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Ventana"));
    ventana.setFixedSize(453, 145);  // the main window's size
    auto* etiqueta = new QLabel(QStringLiteral("Año"), &ventana);
    etiqueta->setGeometry(8, 56, 73, 17);
    auto* campo = new QLineEdit(&ventana);
    campo->setGeometry(88, 56, 41, 19);
    auto* boton = new QPushButton(QStringLiteral("..."), &ventana);
    boton->setGeometry(384, 80, 41, 25);
    ventana.show();
    return QApplication::exec();
}
