#pragma once
// The core of FmtMoneda (common/Formato.h) for callers that write many
// amounts, such as a grid's page: the decimals already known, no format
// pattern parsed per amount.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace common {

// The decimals FmtMoneda writes for its Decimales argument (-1 the
// configured ones, 0 the locale's currency digits, -2 none); -1 for -3 (the
// text unchanged).
int DecimalesDeFmtMoneda(const vb::Variant& Decimales);

// The text FmtMoneda writes once its decimals are known: the amount rounded
// half to even to `Decimales` (0 or more; beyond the fourth, zeros), in the
// program's number separators, thousands separated when `Miles`, a leading
// "-" when negative.
QString TextoImporte(const vb::Currency& Importe, int Decimales, bool Miles = false);

}  // namespace common
