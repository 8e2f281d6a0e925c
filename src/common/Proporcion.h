#pragma once
// Shrinking a picture's box step by step while it keeps its proportions.

namespace common {

// a shrinks by `amount`, and b follows so that b / a stays what it was:
// p = b * 100 / a (0 when a is not above 0), a -= amount, b = a * p / 100.
void ReduceProporcional(float& a, float& b, float amount);

}  // namespace common
