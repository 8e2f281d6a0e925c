#include "ModeloCotiz.h"

#include "common/FormatoImporte.h"
#include "data/Accesos.h"
#include "lookup/Cotizaciones.h"

#include "platform/vb/Checked.h"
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

namespace {

// A box's figure; nothing when the range of amounts cannot hold it.
std::optional<vb::Currency> cifra(const QString& texto) {
  return vb::unlessOverflow([&] { return accesos::util().ValorMoneda(texto); });
}

}  // namespace

std::optional<vb::Currency> ModeloCotiz::importe() const {
  return vb::unlessOverflow([this] {
    const auto& u = accesos::util();
    return (u.ValorMoneda(textoCantidad) * u.ValorMoneda(textoCotiz)).roundTo(decimales_);
  });
}

QString ModeloCotiz::textoImporte() const {
  const std::optional<vb::Currency> i = importe();
  return i ? common::TextoImporte(*i, decimales_) : QString();
}

Comprobacion ModeloCotiz::Aceptar() {
  const auto& u = accesos::util();
  if (!u.EsNumero(vb::Variant(vb::Trim(textoCotiz))))
    return {false, QStringLiteral("El campo cotización debe ser numérico")};
  const std::optional<vb::Currency> cotiz = cifra(textoCotiz);
  if (!cotiz) return {false, QStringLiteral("La cotización supera el valor máximo admitido")};
  if (*cotiz == vb::Currency()) return {false, QStringLiteral("La cotización no puede ser un Cero (0)")};
  if (!cifra(textoCantidad)) return {false, QStringLiteral("La cantidad supera el valor máximo admitido")};
  if (!importe()) return {false, QStringLiteral("El importe (cantidad por cotización) supera el valor máximo admitido")};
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
  const std::optional<vb::Currency> cotiz = cifra(m.textoCotiz), importe = m.importe();
  if (!m.aceptado() || m.posicionElegida() < 0 || !cotiz || !importe) return std::nullopt;
  return Cotizado{m.codigoElegido(), *cotiz, m.textoCantidad, *importe};
}

}  // namespace pagos
