#pragma once
// The percentage bar of a picture.
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>

class QLabel;

namespace common {

// Draws "Texto NN%" centred on the picture and a bar from 0 to the
// percentage (of the width) over it, inverting what it covers. Color is a
// colour number (&H00BBGGRR).
void DibujaPorcentaje(QLabel* Picture, const vb::Variant& Porcentaje, std::int32_t Color, const QString& Texto);

}  // namespace common
