// Linked into a benchmark's program: the process ends as soon as its first window has
// been painted, so that timing the whole process gives the time to a painted window.
// Nothing else of the program changes.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class SalirAlPintar : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow() &&
            !pintada_) {
            pintada_ = true;
            // Which window it was, for whoever runs the program by hand.
            std::fprintf(stderr, "pintada: %s \"%s\"\n", objeto->metaObject()->className(),
                         qPrintable(static_cast<QWidget*>(objeto)->windowTitle()));
            // After this paint has reached the screen: the next turn of the event loop.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return false;
    }

  private:
    bool pintada_ = false;
};

void instalar() { QCoreApplication::instance()->installEventFilter(new SalirAlPintar(QCoreApplication::instance())); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(instalar)
