#pragma once
// The library's service objects are global instances made on first use and
// released at the end of the run; a later use makes a fresh one. Each class
// can still be constructed on its own (a data-access object keeps its own).
#include <memory>

namespace corwprint {

template <class T>
class InstanciaGlobal {
 public:
  static T& instancia() {
    auto& p = unica();
    if (!p) p = std::make_unique<T>();
    return *p;
  }
  static void liberar() { unica().reset(); }
  static bool existe() { return unica() != nullptr; }

 private:
  static std::unique_ptr<T>& unica() {
    static std::unique_ptr<T> p;
    return p;
  }
};

}  // namespace corwprint
