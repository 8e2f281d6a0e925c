#pragma once
// Numeric functions of the run time and its integer operators.
#include "Currency.h"

#include <cstdint>

namespace vb {

// Round: to n decimals (n >= 0, else error 5), halves to the even neighbour.
double Round(double x, int decimals = 0);
float Round(float x, int decimals = 0);
Currency Round(Currency x, int decimals = 0);

// Int rounds toward minus infinity, Fix toward zero.
double Int(double x);
double Fix(double x);
Currency Int(Currency x);
Currency Fix(Currency x);

double Abs(double x);
Currency Abs(Currency x);
int Sgn(double x);
int Sgn(Currency x);

// The "\" and Mod operators: both operands are first rounded half to even to
// whole 32-bit numbers (error 6 when they do not fit); the quotient is cut
// toward zero and the remainder takes the sign of the dividend. A zero
// divisor raises error 11.
std::int32_t IntDiv(double a, double b);
std::int32_t Mod(double a, double b);

}  // namespace vb
