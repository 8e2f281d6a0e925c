#pragma once
// What the margins of a price-list page are worked out from: the VAT data of
// a row's article as the page gives them, a row's cost and price as amounts,
// and a margin's text as the grid shows it.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The VAT data of an article; `completos` false for an article missing from
// the master or without its VAT data.
struct DatosIva {
  bool completos = false;
  bool exento = false;
  double tasa = 0;
  // From the side columns as read (exemption, rate): incomplete without
  // the article or with a null.
  static DatosIva De(const std::vector<vb::Variant>& valores);
  static DatosIva De(const vb::Variant& exento, const vb::Variant& tasa);
};

struct MargenesPagina {
  // A row's cost and price as amounts; none when either is no amount.
  static std::optional<std::pair<vb::Currency, vb::Currency>> importesDe(const vb::Variant& costo,
                                                                        const vb::Variant& precio);
  // A margin as the grid shows every amount of its column.
  static QString textoMargen(const vb::Currency& margen);
};
