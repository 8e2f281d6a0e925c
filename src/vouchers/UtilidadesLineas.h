#pragma once
// The voucher line grids' utilities over plain values: what counts as a
// line, the line and item counts against a printed sheet, the fraction
// check, the index of codes that finds a repeated task, article or concept
// without reading the grid, and the control totals of the item-count grid.
// Counts and rows are 64-bit: a grid of any size and a count past 32,767
// work. The engine's members map the host's grids onto these.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vb {
class Variant;
}

namespace comprobantes {

// A grid row is a line when its column 0, blanks around it aside, is not
// empty.
bool EsLinea(const QString& codigo);

// The lines of a grid given as the texts of its column 0, row by row; row 0
// is the header row and never counts.
long long CuentaLineas(const QStringList& columnaCero);

// The lines fit a sheet: what is there plus what is to be added is at most
// what the sheet holds.
bool LineasCaben(long long usadas, long long agregar, long long porHoja);

// Whether the number has a fractional part: the number less its whole
// neighbour (halves to the even one) is not 0. Any size of number: 40000
// is whole, 40000.5 is not. A text is read as ValorDoble reads it.
bool NumeroEsFraccion(double numero);
bool NumeroEsFraccion(const vb::Variant& numero);

// The form in which codes are compared: blanks around them aside, without
// regard to case.
QString CodigoComparable(const QString& codigo);

// The rows of a grid by the code of their column 0, kept beside the lines
// so that a repeated code is found without reading the grid. Rows are
// numbered as the grid numbers them; row 0, the header, is never filed.
class IndiceCodigos {
 public:
  // The whole grid again, from the texts of its column 0 (row 0 first).
  void Reconstruir(const QStringList& columnaCero);
  // The row's code changed (an empty code takes the row out).
  void Cambiar(long long fila, const QString& codigo);
  // Rows at and after `fila` move by `cuantas` (negative: rows taken out
  // before them); the caller files or unfiles the rows themselves.
  void Desplazar(long long desdeFila, long long cuantas);
  void Vaciar();

  // The first row, in grid order, other than `ignorar`, whose code equals
  // `codigo`; nothing when there is none. An empty code matches no line.
  std::optional<long long> Buscar(const QString& codigo, long long ignorar = -1) const;
  long long Filas() const { return filas_; }

 private:
  QHash<QString, std::vector<long long>> filasPorCodigo_;  // rows ascending
  QHash<long long, QString> codigoDeFila_;
  long long filas_ = 0;  // rows filed
};

// ---- control totals --------------------------------------------------------

// What the item-count grid's summary reads of each grid. Times and
// quantities are the cells' texts, read as the grid shows them.
struct TareaParaTotales {
  QString codigo, tiempo;
};
struct ArticuloParaTotales {
  QString codigo, descripcion, cantidad, rubro, tipo;
};

// How the article quantity is broken down under the articles row.
enum class Desglose { PorRubro, PorTipo, PorArticulo };

// The host's tabs: tasks, articles and other concepts.
struct PestaniaTotales {
  bool visible = false;
  QString titulo;
};

// One summary row of the item-count grid and its background.
struct FilaTotales {
  enum class Color { Pestania, Desglose, Cierre };
  QString descripcion, items, cantidad;
  Color color = Color::Pestania;
};

// Platform colour values (blue, green, red bytes from high to low).
long ColorDeFila(FilaTotales::Color color);

// One group of the breakdown with its typed running total. A group no line
// reached (the first one, of the empty key, when every line has a key) has
// no total and shows none.
struct GrupoTotales {
  QString clave;
  std::optional<double> total;
};

// The descriptions of the groups of one breakdown, asked once for all its
// keys (see DatosComprobantes::Descripciones); keyed by CodigoComparable.
using DescripcionesGrupos = std::function<QHash<QString, QString>(Desglose, const QStringList& claves)>;

struct ResultadoTotales {
  QList<FilaTotales> filas;   // below the header row, the closing row last
  QList<GrupoTotales> grupos;  // the breakdown's groups, the empty key first
};

// The grids' rows below their header row, in grid order.
// The summary: a row per visible tab (caption, lines, total time "h:m" or
// total quantity), the breakdown rows under the articles row when it has
// lines (group key, "-" and the group's description; its quantity), and the
// closing row. Groups come in the order their first line has in the grid;
// keys are compared blanks around them aside, without regard to case and
// without the characters 255 and 0. By article, a group's description is the
// description of its first line; by group or type it comes from the
// catalogue through `descripciones`, asked once.
ResultadoTotales TotalesDeControl(const std::array<PestaniaTotales, 3>& pestanias,
                                  const QList<TareaParaTotales>& tareas,
                                  const QList<ArticuloParaTotales>& articulos, const QStringList& otrosConceptos,
                                  Desglose desglose, const DescripcionesGrupos& descripciones);

}  // namespace comprobantes
