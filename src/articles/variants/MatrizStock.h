#pragma once
// The stock of a parent's variants as a matrix: one column per size of the
// catalogue (by name), one row per colour, each cell the stock of the
// variants of that size and colour (variants that differ only in the sex or
// side key add up in their cell). The stock of a variant is the sum of STOCK
// of STK_MA_ARTICULOS for its code; a variant without stock rows, or whose
// stock is null, has 0. Cells that no variant reaches hold nothing, so a
// matrix read again never keeps an earlier read's numbers.
//
// One read of the catalogue and one of the variants with their stock,
// whatever the number of variants.
#include "articles/variants/FilaVariante.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DB_Dll;

namespace articulos::variantes {

class MatrizStock {
 public:
  // A colour row's header: the name as stored and the background to paint
  // it with (nothing when VALORAUX is empty, not a number, 0 or 986895).
  struct Color {
    QString nombre;
    std::optional<qint32> fondo;
  };

  // Reads the matrix of the parent of `contexto`. A blank parent gives the
  // headers and no cell. Variants are those whose code begins with the
  // trimmed parent and "|" (or, linked by Procedencia, whose PROCEDENCIA is
  // the parent) and whose TALLEDEFAULT is not null.
  static MatrizStock Leer(DB_Dll& db, const ContextoVariantes& contexto);

  const QStringList& talles() const { return talles_; }  // columns 1..n, trimmed
  const QList<Color>& colores() const { return colores_; }  // rows 1..m

  // The stock of the size's column `columna` and colour's row `fila`, both
  // from 0; nothing when no variant has that size and colour.
  std::optional<double> stock(int fila, int columna) const;
  // The cell's text: the number with only the decimals it has, no thousands
  // separator and the locale's decimal separator ("12,5"); "" when empty.
  QString texto(int fila, int columna) const;

  // The row of a colour / column of a size by trimmed name without regard
  // to case, from 0; -1 when the matrix has none.
  int queFila(const QString& color) const;
  int queColumna(const QString& talle) const;

  // Variants whose size or colour has no row or column (their stock is in no
  // cell): "CODE".
  const QStringList& sinCelda() const { return sinCelda_; }

 private:
  QStringList talles_;
  QList<Color> colores_;
  // Row-major, colores_ x talles_; summed exactly (stock has four decimals).
  QVector<std::optional<vb::Currency>> celdas_;
  QStringList sinCelda_;
};

}  // namespace articulos::variantes
