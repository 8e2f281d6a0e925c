#include "MargenesPagina.h"
#include "FilaTarifario.h"

#include "grid/ConsultaPaginada.h"

DatosIva DatosIva::De(const std::vector<vb::Variant>& valores) {
  if (valores.size() < 2) return {};
  return De(valores[0], valores[1]);
}

DatosIva DatosIva::De(const vb::Variant& exento, const vb::Variant& tasa) {
  if (exento.isNull() || tasa.isNull()) return {};
  return {true, exento.toBool(), tasa.toDouble()};
}

std::optional<std::pair<vb::Currency, vb::Currency>> MargenesPagina::importesDe(const vb::Variant& costo,
                                                                               const vb::Variant& precio) {
  const std::optional<vb::Currency> c = FilaTarifario::importe(costo), p = FilaTarifario::importe(precio);
  if (!c || !p) return std::nullopt;
  return std::pair(*c, *p);
}

QString MargenesPagina::textoMargen(const vb::Currency& margen) {
  return ConsultaPaginada::textoCelda(vb::Variant(margen));
}
