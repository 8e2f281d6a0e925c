#pragma once
// What a column of a detail grid gives the editor laid over its cells: the
// price tab's rules decide it without a window, the grids' editor applies it.
#include <QString>
#include <optional>

namespace articulos_super {

// What a column of the grid gives its editor.
struct PropiedadesColumna {
  QString dato;              // the data field: the case of the validation that checks the cell
  QString tag;               // the look-up table of the cell; empty: none
  std::optional<int> largo;  // maximum length (0: no limit); none: left as it was
};

}  // namespace articulos_super
