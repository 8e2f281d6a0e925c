#pragma once
// The article's price history without a window: its 500 newest rows, newest
// first, each cost or price followed by its change against the latest
// earlier value of that column above 0 (of the same list for a list's row):
// 100 to 110 is + 10.00%, 100 to 50 is - 50.00%. One statement reads the rows
// and their previous values.
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class DB_Dll;

namespace articulos_super {

constexpr int kColumnasHistorial = 15;
constexpr int kFilasHistorial = 500;

// The grid's titles: the class names over columns 3 to 10.
QStringList TitulosHistorial(const std::array<QString, 8>& nombresClase);
// Each column's width in letters "X".
const std::array<int, kColumnasHistorial>& AnchosHistorial();

// One grid row, its cells as shown.
struct FilaHistorialSuper {
  std::array<QString, kColumnasHistorial> celdas;
};

// The change text of `actual` against `anterior`: empty without a previous
// value, for 0 or for no change; else " (+ 10.00%)" or " (- 50.00%)".
QString TextoVariacion(std::optional<vb::Currency> anterior, vb::Currency actual);

class DatosHistorialSuper {
 public:
  explicit DatosHistorialSuper(DB_Dll& db) : db_(db) {}
  // The article's rows (`idArticulo` as typed, formatted to 25): a row
  // without a list fills the cost and classes 1 to 3, a list's row classes
  // 4 to 8.
  std::vector<FilaHistorialSuper> Cargar(const QString& idArticulo);

 private:
  DB_Dll& db_;
};

}  // namespace articulos_super
