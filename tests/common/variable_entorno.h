// Sets environment variables for one test and restores them afterwards: one variable
// (Variable) or several set one after another (Variables).
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>
#include <QtGlobal>

namespace prueba {
// Changes one variable for the lifetime of the object. The constructor records whether the
// variable existed, and its old bytes, before it overwrites them.
class Variable {
  public:
    Variable(const char* nombre, const QByteArray& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), anterior_(qgetenv(nombre)) {
        qputenv(nombre, valor);
    }
    // A variable that existed gets its old value back, even an empty one. One that did not exist
    // is removed rather than left set to empty, so code that tells "unset" from "empty" sees the
    // same state as before.
    ~Variable() {
        if (habia_)
            qputenv(nombre_, anterior_);
        else
            qunsetenv(nombre_);
    }
    // Copying is deleted so that only one destructor restores the variable; a copy would restore
    // it twice, possibly after a later change.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    // Only the caller's pointer is kept, not a copy, so the name must outlive the object; the
    // string literals used by the tests do.
    const char* nombre_;
    bool habia_;
    QByteArray anterior_;
};

// Records each variable's state as it was before each Fijar or Quitar, in call order, and restores
// all of them on destruction.
class Variables {
  public:
    ~Variables() {
        // Restoring runs newest first. A variable set twice therefore ends with the value it had
        // before the first Fijar. For example, TEMP removed and then set to empty is restored from
        // the first entry last.
        for (auto it = previas_.rbegin(); it != previas_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void Fijar(const char* nombre, const QString& valor) {
        previas_.emplace_back(QByteArray(nombre), qEnvironmentVariableIsSet(nombre)
                                                      ? std::optional<QByteArray>(qgetenv(nombre))
                                                      : std::nullopt);
        qputenv(nombre, valor.toLocal8Bit());
    }
    // Goes through Fijar only so that the previous state is recorded; the variable is then
    // removed, not left set to an empty value.
    void Quitar(const char* nombre) {
        Fijar(nombre, QString());
        qunsetenv(nombre);
    }

  private:
    // Each entry holds a copy of the name and the earlier value, or nullopt when the variable was
    // unset.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> previas_;
};
}  // namespace prueba
