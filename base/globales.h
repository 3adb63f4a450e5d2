// Program-wide objects. Each one is a base::Global<T> held as a function-local static of
// its accessor: created on first use, dropped by ReiniciarGlobales (tests, between two
// tests), after which the next use creates a fresh one. A Global registers its reset
// once, when the static is constructed, so the reset list holds one entry per
// program-wide object however often the objects are re-created.
//
//   DB_Dll& DBMain() {
//       static base::Global<DB_Dll> objeto;
//       return objeto.obtener();
//   }
//
// A Global whose first value is not the type's default takes a maker:
//   static base::Global<Operador> actual([] { return std::make_unique<OperadorHeadless>(); });
//
// The regional settings and the clock are not program-wide objects in this sense: they
// are set explicitly (by main, by the test entry before each test) and survive a reset.
#pragma once
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace base {

void ReiniciarGlobales();          // drops every program-wide object (tests)
std::size_t CantidadDeGlobales();  // how many resets are registered

namespace detalle {
// The one registration of a Global's reset; nothing else registers resets.
void RegistrarReinicio(std::function<void()> reinicio);
}  // namespace detalle

template <class T>
class Global {
  public:
    Global() : Global([] { return std::make_unique<T>(); }) {}
    explicit Global(std::function<std::unique_ptr<T>()> crear) : crear_(std::move(crear)) {
        detalle::RegistrarReinicio([this] { objeto_.reset(); });
    }
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // The object, created by the maker when there is none.
    T& obtener() {
        if (!objeto_) objeto_ = crear_();
        Q_ASSERT_X(objeto_, "base::Global", "the maker gave no object");
        return *objeto_;
    }
    // Replaces the object (null: the next use creates a fresh one).
    void instalar(std::unique_ptr<T> objeto) { objeto_ = std::move(objeto); }
    // Drops the object now.
    void soltar() { objeto_.reset(); }
    bool existe() const { return objeto_ != nullptr; }

  private:
    std::function<std::unique_ptr<T>()> crear_;
    std::unique_ptr<T> objeto_;
};

}  // namespace base
