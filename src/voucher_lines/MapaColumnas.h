#pragma once
// The columns of a voucher line grid by number and by name, and the kind of
// value each one keeps. One map per grid; code names columns through the
// constants of ColumnasLineas.h and finds a column by its name here.
#include <QString>
#include <QStringView>
#include <vector>

namespace lineas {

// What a column keeps: a text (codes, lists, dates as shown), an amount
// (vb::Currency), a number (quantities, rates, percentages), a yes/no mark
// (shown "-1" and "0") or a duration (minutes, shown "h:mm").
enum class Tipo : unsigned char { Texto, Importe, Numero, Bandera, Horas };

struct Columna {
  int numero = 0;
  QString nombre;
  Tipo tipo = Tipo::Texto;
};

class MapaColumnas {
 public:
  // `columnas` lists every column once by its own name; `alias` adds further
  // names for columns that stand for another value in some layouts.
  MapaColumnas(int cantidad, std::vector<Columna> columnas, std::vector<Columna> alias = {});

  int cantidad() const { return cantidad_; }
  Tipo tipo(int columna) const;
  // The column's own name (empty for a column the map does not name).
  QString nombre(int columna) const;
  // The column of a name, trimmed and without regard to case; -1 for none.
  int numero(QStringView nombre) const;

 private:
  int cantidad_;
  std::vector<Columna> porNumero_;
  std::vector<Columna> nombres_;
};

}  // namespace lineas
