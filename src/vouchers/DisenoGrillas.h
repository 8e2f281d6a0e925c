#pragma once
// The layouts of the four voucher line grids: size, headers, widths and
// alignments for a voucher type, as the engine's InicializaGrids sets them.
// A width "nX" is the width of n capital X in the measuring font; a width
// that adds or takes another column's width reads the grid at that moment.
#include "GrillaComprobante.h"
#include "ReglasGrillas.h"

#include <QString>
#include <functional>

namespace comprobantes {

// The width of a text in twips, on the surface that measures every column.
using Medida = std::function<int(const QString& texto)>;

// The article grid's own settings, read when it is laid out.
struct ReglasArticulos {
  QString nombreArticulos;       // header of column 0
  bool lista = false;            // price list per line
  bool equivalentes = false;     // equivalent-unit columns
  bool entregaMostrador = false; // delivered at the counter
  bool dtoVentas = false;
  bool dtoCompras = false;
  bool combustibles = false;     // fuel tax column
  bool serieLote = false;        // lot and serial columns shown
  bool maderera = false;         // lumber-yard measures
  bool compras = false;          // purchase columns
};
// `entregadoMostrador` is the engine's counter-delivery flag; `maderera` the
// start-up lumber-yard flag.
ReglasArticulos LeeReglasArticulos(const ReglasGrillas& r, bool entregadoMostrador, bool maderera);

void DisenaTareas(GrillaComprobante& g, const ReglasGrillas& r, const Medida& medida);
void DisenaArticulos(GrillaComprobante& g, const ReglasGrillas& r, const ReglasArticulos& a, const Medida& medida);
void DisenaOtrosConceptos(GrillaComprobante& g, const ReglasGrillas& r, const Medida& medida);
void DisenaItems(GrillaComprobante& g, const Medida& medida);

}  // namespace comprobantes
