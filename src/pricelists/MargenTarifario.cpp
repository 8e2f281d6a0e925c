#include "MargenTarifario.h"

#include "common/Formato.h"
#include "platform/vb/Variant.h"

vb::Currency PorcentajeUtilidad(vb::Currency base, vb::Currency margen, vb::Currency final, bool calcularMargen,
                                bool ventaConIva, bool exento, double tasaIva, const AjustesMargen& ajustes) {
  const vb::Variant decimales(ajustes.decimalesPrecio);
  // As the amount is shown with the price's decimals.
  const auto redondear = [&](vb::Currency v) { return common::RedondeaMoneda(v, decimales); };
  float tasa = static_cast<float>(tasaIva);
  if (tasa == 0) tasa = ajustes.tasaGeneral;
  const bool conIva = ventaConIva && !exento;
  const double costo = base.toDouble();

  vb::Currency valor;
  if (calcularMargen) {
    if (base <= vb::Currency()) {
      valor = vb::Currency::fromInt(final > vb::Currency() ? 100 : 0);
    } else if (conIva) {
      const vb::Currency sinIva = redondear(vb::Currency::fromDouble(final.toDouble() / (1 + double(tasa) / 100)));
      valor = vb::Currency::fromDouble((sinIva.toDouble() / costo - 1) * 100);
    } else {
      valor = vb::Currency::fromDouble((final.toDouble() / costo - 1) * 100);
    }
  } else if (conIva) {
    // A margin of 0 on a list with VAT included is the cost plus its VAT, as
    // any other margin: the margin worked out again from that price is 0.
    valor = vb::Currency::fromDouble(costo * (margen.toDouble() / 100 + 1) * (double(tasa) / 100 + 1));
  } else {
    valor = vb::Currency::fromDouble(costo * (margen.toDouble() / 100 + 1));
  }
  return redondear(valor);
}
