#pragma once
// The arithmetic of the article's prices without a window: markups and
// margins over the cost, prices net of VAT, a price typed as a percentage over
// the cost, price 2 as price 1 plus VAT, and which price boxes a policy leaves
// to the user. The window reads its boxes and settings and writes the results.
#include "articles/validation/ConsultasValidacion.h"
#include "articles/validation/ReglasArticulo.h"
#include "platform/vb/Currency.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace articulos {

// a × pct / 100 as prices take a percentage: the fixed-point product,
// divided in double precision and brought back to four decimals.
vb::Currency PorcentajeDe(vb::Currency a, vb::Currency pct);

// Price mode (`calUtilidad` false): the cost plus the markup, plus VAT at
// `tasa` when `conIva`; no cost gives the final price, no markup the cost.
// Margin mode: the markup the final price (less its VAT, rounded to
// `decimales`) gives over the cost; no cost gives 100 for a price, else 0.
vb::Currency PorcentajeUtilidad(vb::Currency base, vb::Currency utilidad, vb::Currency final, bool calUtilidad,
                                bool conIva, double tasa, float decimales);

// The price less the VAT it holds at `tasa` (not 0); VAT is taken on the
// price less the internal taxes.
vb::Currency PrecioSinIva(vb::Currency precio, vb::Currency impuestos, vb::Currency tasa);

// A class price typed as a percentage over the cost ("25%" over 80 gives
// 100): the box's new text, empty when the "%" is not last or the percentage
// or the cost is 0. The cost is read only when the percentage is well placed.
Resultado PrecioSobreCosto(const QString& valor, const std::function<vb::Currency()>& costo);

// Price 2 is price 1 plus VAT at `iva`: the other class's price from the
// edited one (`desdeDos`: price 2 was edited); nothing without a price or a rate.
std::optional<vb::Currency> OtraClaseConIva(vb::Currency precio, vb::Currency iva, bool desdeDos);

// The price boxes a policy leaves to the user: the cost when its formula is
// the cost itself, a class (price and markup) of its own when it has no
// factor and its own token as formula. Without a policy every class is free
// and the cost box is left as it is.
struct CajasPolitica {
  std::optional<bool> costo;
  std::array<bool, 8> clases{};
};
CajasPolitica HabilitadasPorPolitica(const PoliticaArticulo& p);

}  // namespace articulos
