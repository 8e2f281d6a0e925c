#include "MargenesPagina.h"
#include "FilaTarifario.h"

#include "grid/ConsultaPaginada.h"

DatosIva DatosIva::De(const std::vector<vb::Variant>& valores) {
  if (valores.size() < 2 || valores[0].isNull() || valores[1].isNull()) return {};
  return {true, valores[0].toBool(), valores[1].toDouble()};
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
