#pragma once
// Program-wide state: the globals a layer keeps, the service objects made on
// first use. Each lives in one instance made on first use through
// Global<T>, which also registers how to drop it; resetState() drops them
// all, so the next use of each makes a fresh one. The program itself never
// resets; the test main does around every test, so each test starts as a
// fresh program without knowing which layers keep state, and no lower layer
// has to know the higher ones.
//
// A layer's globals go in a state object of that layer, reached through a
// function of its own (see data/Sesion.h):
//
//   struct EstadoConfig { QString gTablaConfiguracion; ... };
//   EstadoConfig& estadoConfig() { return vb::Global<EstadoConfig>::get(); }
#include <functional>
#include <memory>

namespace vb {

// Adds a reset to the ones resetState() runs.
void registerStateReset(std::function<void()> reset);

// Runs every registered reset, the one registered last first.
void resetState();

// Has `routine` run while the application object still stands (the first
// step of its destruction); `registered` keeps it from being added twice and
// is cleared when it runs. Nothing happens without an application object.
void atApplicationEnd(bool& registered, void (*routine)());

// The one program-wide instance of T, made on first use.
template <class T>
class Global {
 public:
  static T& get() {
    std::unique_ptr<T>& p = slot();
    if (!p) p = std::make_unique<T>();
    return *p;
  }
  // Drops it (the next use makes a fresh one).
  static void release() { slot().reset(); }
  static bool exists() { return slot() != nullptr; }
  // Drops it while the application object still stands, at the latest: Qt's
  // drivers and windows must not outlive that object.
  static void releaseWithApplication() { atApplicationEnd(endRegistered(), &releaseAtEnd); }

 private:
  static bool& endRegistered() {
    static bool registered = false;
    return registered;
  }
  static void releaseAtEnd() {
    endRegistered() = false;
    release();
  }
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> p;
    [[maybe_unused]] static const bool registered = (registerStateReset([] { slot().reset(); }), true);
    return p;
  }
};

}  // namespace vb
