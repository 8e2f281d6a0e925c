#pragma once
// The rows of the article window's detail grids, kept beside
// the grids: each cell's value as it was entered or read, and the amount of
// the amount columns as a number. The grid only shows their text; nothing is
// read back from its cells. Row 0 of a grid is its heading: the rows here
// are numbered as the grid's. The grid is the window's: any with the flex
// grid's calls for rows, columns and cell texts.
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace articulos {

// The components grid: code ("*" for one given by its description),
// description, unit, quantity (or percentage), price class, row cost.
struct ColumnasInsumos {
  enum : int { Codigo, Descripcion, Unidad, Cantidad, Clase, Costo, Total };
};
// The tasks grid: task, description, minutes, seconds, row cost.
struct ColumnasTareas {
  enum : int { Codigo, Descripcion, Minutos, Segundos, Costo, Total };
};
// The custom attributes grid: the attribute (its column without "P_"), its value.
struct ColumnasAtributos {
  enum : int { Campo, Valor, Total };
};

class FilasDetalle {
 public:
  struct Fila {
    QVector<QString> texto;
    QVector<vb::Currency> importe;  // 0 where the column holds no amount
  };

  explicit FilasDetalle(int columnas) : columnas_(columnas) {}

  // The grid's rows changed in number: rows added at the end start empty,
  // rows past the end go.
  void Ajusta(int filasGrilla) {
    const int datos = filasGrilla > 1 ? filasGrilla - 1 : 0;
    while (filas_.size() > datos) filas_.removeLast();
    while (filas_.size() < datos) filas_.append(vacia());
  }
  // As the grid's AddItem at `fila` and RemoveItem of `fila`.
  void Inserta(int fila) { filas_.insert(qBound(0, fila - 1, int(filas_.size())), vacia()); }
  void Quita(int fila) {
    if (fila >= 1 && fila <= filas_.size()) filas_.removeAt(fila - 1);
  }
  void Limpia() { filas_.clear(); }
  // The grid emptied to its title row and one empty row of `columnas`
  // columns, without a fixed column; the rows with it.
  template <class Grilla>
  void Vaciar(Grilla& g, int columnas) {
    g.Clear();
    g.setRows(2);
    g.setCols(columnas);
    g.setFixedRows(1);
    g.setFixedCols(0);
    Limpia();
    Ajusta(g.Rows());
  }

  int Filas() const { return int(filas_.size()); }
  // A row's value as entered (empty for a row the grid does not have).
  QString Texto(int fila, int columna) const {
    return fila >= 1 && fila <= filas_.size() ? filas_[fila - 1].texto[columna] : QString();
  }
  vb::Currency Importe(int fila, int columna) const {
    return fila >= 1 && fila <= filas_.size() ? filas_[fila - 1].importe[columna] : vb::Currency();
  }
  // A column's values of every row but `salvo` (0: every row).
  QStringList Columna(int columna, int salvo = 0) const {
    QStringList out;
    for (int f = 1; f <= filas_.size(); ++f)
      if (f != salvo) out << filas_[f - 1].texto[columna];
    return out;
  }
  vb::Currency Suma(int columna) const {
    vb::Currency total;
    for (const Fila& f : filas_) total += f.importe[columna];
    return total;
  }

  // A value into the grid's cell (which raises for a cell the grid lacks)
  // and into the row; `importe` for an amount column (none: 0).
  template <class Grilla>
  void Pon(Grilla& g, int fila, int columna, const QString& texto, std::optional<vb::Currency> importe = std::nullopt) {
    g.setTextMatrix(fila, columna, texto);
    Ajusta(g.Rows());
    if (fila < 1 || fila > filas_.size()) return;
    Fila& f = filas_[fila - 1];
    f.texto[columna] = texto;
    f.importe[columna] = importe.value_or(vb::Currency());
  }

 private:
  Fila vacia() const { return {QVector<QString>(columnas_), QVector<vb::Currency>(columnas_)}; }

  int columnas_;
  QVector<Fila> filas_;
};

}  // namespace articulos
