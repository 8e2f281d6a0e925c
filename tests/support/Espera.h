#pragma once
// Waiting in tests on something that happens on its own time (a child
// process, a timer, a window being shown): wait for the condition, never for
// a fixed delay. The ceiling only matters when the condition never holds, so
// it is long enough for a heavily loaded machine.
#include <QTest>

namespace ktprueba {

inline constexpr int kEsperaMaximaMs = 60000;

// Lets events run until the condition holds; false when the ceiling passed first.
template <class Condicion>
bool esperar(Condicion condicion) {
  return QTest::qWaitFor(condicion, kEsperaMaximaMs);
}

}  // namespace ktprueba
