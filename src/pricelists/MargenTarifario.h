#pragma once
// The margin arithmetic of a price list: the sales price that a margin over
// the cost gives, or the margin that a sales price gives over the cost, with
// the article's VAT data and the list's settings. Works without a window.
#include "platform/vb/Currency.h"

struct AjustesMargen {
  vb::Currency decimalesPrecio;  // the decimals of article prices
  float tasaGeneral = 0;         // the rate of an article without its own
};

// With `calcularMargen` the margin of `final` over `base`, else the price of
// `base` with the margin `margen`; prices of a list with VAT (`ventaConIva`)
// include the article's rate (none when exempt; `tasaIva` 0: the general one).
// Rounded to the decimals of article prices.
vb::Currency PorcentajeUtilidad(vb::Currency base, vb::Currency margen, vb::Currency final, bool calcularMargen,
                                bool ventaConIva, bool exento, double tasaIva, const AjustesMargen& ajustes);
