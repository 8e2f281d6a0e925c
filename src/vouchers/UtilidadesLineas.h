#pragma once
// The voucher line grids' utilities over the typed lines: the lines of a
// grid, whether they fit a printed sheet, the fraction check, the row of a
// repeated code found through the lines' index of codes, and the control
// totals of the item-count grid. Counts and rows are 64-bit: grids of any
// size and counts past 32,767 work. The engine's members map the host's
// grids onto these.
#include "voucher_lines/Lineas.h"

#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace comprobantes {

// The lines of a grid that have a code (its column 0, blanks around it
// aside); the header row is no line.
long long LineasConCodigo(const lineas::TablaLineas& tabla);

// The lines fit a sheet: what is there plus what is to be added is at most
// what the sheet holds.
bool LineasCaben(long long usadas, long long agregar, long long porHoja);

// Whether the number has a fractional part: the number less its whole
// neighbour (halves to the even one) is not 0. Any size of number: 40000
// is whole, 40000.5 is not. A text is read as ValorDoble reads it.
bool NumeroEsFraccion(double numero);
bool NumeroEsFraccion(const vb::Variant& numero);

// The first grid row (line + 1), other than `ignorar`, whose code equals
// `codigo` (blanks around them aside, without regard to case), found through
// the lines' index; nothing when there is none. The header row is never a
// match, and a blank code matches nothing.
std::optional<long long> FilaConCodigo(const lineas::TablaLineas& tabla, const QString& codigo,
                                       long long ignorar = -1);

// ---- control totals --------------------------------------------------------

// How the article quantity is broken down under the articles row.
enum class Desglose { PorRubro, PorTipo, PorArticulo };

// The host's tabs: tasks, articles and other concepts.
struct PestaniaTotales {
  bool visible = false;
  QString titulo;
};

// One summary row of the item-count grid and its background.
// The texts are as the grid shows them; `valorItems` and `valorCantidad`
// are the typed values the grid's lines keep (a number, the "h:m" text of
// a total time, or empty).
struct FilaTotales {
  enum class Color { Pestania, Desglose, Cierre };
  QString descripcion, items, cantidad;
  Color color = Color::Pestania;
  vb::Variant valorItems, valorCantidad;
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
// keys (see DatosComprobantes::Descripciones); keyed by lineas::claveIndice.
using DescripcionesGrupos = std::function<QHash<QString, QString>(Desglose, const QStringList& claves)>;

struct ResultadoTotales {
  QList<FilaTotales> filas;    // below the header row, the closing row last
  QList<GrupoTotales> grupos;  // the breakdown's groups, the empty key first
};

// The summary: a row per visible tab (caption, lines, total time "h:m" or
// total quantity), the breakdown rows under the articles row when it has
// lines (group key, "-" and the group's description; its quantity), and the
// closing row. A grid that is not there counts no lines. Groups come in the
// order their first line has in the grid; keys are compared blanks around
// them aside, without regard to case and without the characters 255 and 0.
// By article, a group's description is the description of its first line;
// by group or type it comes from the catalogue through `descripciones`,
// asked once.
ResultadoTotales TotalesDeControl(const std::array<PestaniaTotales, 3>& pestanias, const lineas::LineasTareas* tareas,
                                  const lineas::LineasArticulos* articulos,
                                  const lineas::LineasOtrosConceptos* otrosConceptos, Desglose desglose,
                                  const DescripcionesGrupos& descripciones);

}  // namespace comprobantes
