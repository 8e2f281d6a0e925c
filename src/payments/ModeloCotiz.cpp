#include "ModeloCotiz.h"

#include "common/FormatoImporte.h"
#include "data/Accesos.h"
#include "lookup/Cotizaciones.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace pagos {

bool ModeloCotiz::elegirMoneda(int codigo) {
  elegida_ = -1;
  for (int i = 0; i < monedas_.size(); ++i)
    if (monedas_[i].numero == codigo) {
      elegida_ = i;
      return true;
    }
  return false;
}

vb::Currency ModeloCotiz::importe() const {
  const auto& u = accesos::util();
  return (u.ValorMoneda(textoCantidad) * u.ValorMoneda(textoCotiz)).roundTo(decimales_);
}

QString ModeloCotiz::textoImporte() const { return common::TextoImporte(importe(), decimales_); }

Comprobacion ModeloCotiz::Aceptar() {
  const auto& u = accesos::util();
  if (!u.EsNumero(vb::Variant(vb::Trim(textoCotiz))))
    return {false, QStringLiteral("El campo cotización debe ser numérico")};
  if (u.ValorMoneda(textoCotiz) == vb::Currency())
    return {false, QStringLiteral("La cotización no puede ser un Cero (0)")};
  aceptado_ = true;
  return {};
}

std::optional<Cotizado> PideCotizacionMoneda(DatosPagos& d, const QString& moneda, const QString& fecha,
                                             int decimales, const std::function<void(ModeloCotiz&)>& mostrar) {
  ModeloCotiz m(d.monedas(), decimales);
  m.elegirMoneda(static_cast<int>(vb::Val(moneda)));
  if (const std::optional<vb::Currency> cotiz = d.cotizacion(moneda, fecha))
    m.textoCotiz = vb::Variant(*cotiz).toString();
  if (mostrar) mostrar(m);
  if (!m.aceptado() || m.posicionElegida() < 0) return std::nullopt;
  return Cotizado{m.codigoElegido(), accesos::util().ValorMoneda(m.textoCotiz), m.textoCantidad, m.importe()};
}

}  // namespace pagos
