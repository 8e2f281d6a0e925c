#pragma once
// The standard commands every host window of the suite shares: their keys,
// captions and tool tips, the index of each key and which items a bar shows
// from the start.
#include <QString>

namespace commandbar {

struct ItemEstandar {
  const char* key;
  const char* caption;
  const char* toolTip;
};

namespace ItemsEstandar {

inline constexpr int kCantidad = 19;
inline constexpr int kCantidadReportes = 5;

// Index 0..18 of a standard key (trimmed, any case, with its accepted
// other forms), -1 for any other key.
int StandardIndex(const QString& key);
bool IsVisibleByDefault(const QString& key);

// The standard set, index = slot.
const ItemEstandar& Estandar(int index);
// The set of report windows, in slot order.
const ItemEstandar& Reporte(int slot);

}  // namespace ItemsEstandar
}  // namespace commandbar
