#pragma once
// The library's service objects are global instances made on first use and
// released at the end of the run; a later use makes a fresh one. Each class
// can still be constructed on its own (a data-access object keeps its own).
#include "platform/vb/GlobalState.h"

namespace corwprint {

template <class T>
class InstanciaGlobal {
 public:
  static T& instancia() { return vb::Global<T>::get(); }
  static void liberar() { vb::Global<T>::release(); }
  static bool existe() { return vb::Global<T>::exists(); }
};

}  // namespace corwprint
