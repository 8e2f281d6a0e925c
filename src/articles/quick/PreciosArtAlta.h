#pragma once
// The quick creation's price arithmetic without a window: a new cost or
// margin gives the sales price, a new sales price gives the margin.
#include "platform/vb/Currency.h"

#include <QString>
#include <optional>

namespace articulos {

// The boxes' amounts and what decides VAT and rounding.
struct EntradaPrecioAlta {
  vb::Currency costo, precio, tasaIva, utilidad;
  vb::Currency ivaGeneral;  // takes the place of a rate of 0
  bool exento = false;
  bool preciosConIva = false;  // sales prices include VAT
  float decimales = 2;
};

// What changed: the new sales price, or the new margin (`utilidad`, kept as
// the last margin) and the margin box's text ("0" when the price without
// VAT is not above the cost).
struct PrecioRecalculado {
  std::optional<vb::Currency> precio;
  std::optional<vb::Currency> utilidad;
  std::optional<QString> textoUtilidad;
};

// `campo` is the data field just changed ("Costo", "Precio", "Utl_P1");
// `desdeUtilidad` as for the margin box. With a margin of 0 or less a cost
// or margin changes nothing.
PrecioRecalculado RecalculaPrecio(const QString& campo, const EntradaPrecioAlta& e, bool desdeUtilidad);

}  // namespace articulos
