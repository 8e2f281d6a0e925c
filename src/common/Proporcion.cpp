#include "common/Proporcion.h"

namespace common {

void ReduceProporcional(float& a, float& b, float amount) {
  const float p = a > 0 ? b * 100.0f / a : 0.0f;
  a -= amount;
  b = a * p / 100.0f;
}

}  // namespace common
