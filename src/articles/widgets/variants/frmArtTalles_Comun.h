#pragma once
// What the variants window's files share: key codes, cell colours and the
// message title. Named, so the library's files can be compiled together.
#include <QString>

namespace articulos::variantes::ventana {

inline constexpr int kEnter = 13, kEsc = 27, kArriba = 38, kAbajo = 40, kF5 = 116;
inline constexpr long kRojo = 255, kVerde = 65280, kAmarillo = 65535, kBlanco = 16777215;
inline const QString kAviso = QStringLiteral("Aviso");

}  // namespace articulos::variantes::ventana

namespace tv = articulos::variantes::ventana;
