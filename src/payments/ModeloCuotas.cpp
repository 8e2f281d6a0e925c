#include "ModeloCuotas.h"

#include "payments/PestanaPagos.h"

#include "common/FormatoImporte.h"

#include "data/Accesos.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <utility>

namespace pagos {

namespace {

vb::Currency importe(const QString& texto) { return accesos::util().ValorMoneda(texto); }
QString plano(const vb::Currency& c) { return vb::Variant(c).toString(); }
Comprobacion rechazo(const char* mensaje) { return {false, QString::fromUtf8(mensaje)}; }

}  // namespace

ModeloCuotas::ModeloCuotas(QString cuenta, const QList<PlanTarjeta>& planes, const vb::Currency& totalTjt,
                           const vb::Currency& totalPer, bool noIncluirPercepcion, int decimales)
    : cuenta_(std::move(cuenta)),
      planes_(planes.mid(0, kPlanesVisibles)),
      totalTjt_(totalTjt),
      totalPer_(totalPer),
      noIncluirPercepcion_(noIncluirPercepcion),
      decimales_(decimales) {}

bool ModeloCuotas::CuotaValida() {
  const int n = accesos::util().ValorEntero(textoCuotas);
  for (int k = 0; k < planes_.size(); ++k) {
    if (planes_[k].Cuotas < n) continue;
    elegido_ = k;
    pRecargoTjt = vb::Currency::fromDouble(planes_[k].Recargo);
    CalculaRecargo();
    return true;
  }
  return false;
}

void ModeloCuotas::CalculaRecargo() {
  const vb::Currency base = noIncluirPercepcion_ ? totalTjt_ - totalPer_ : totalTjt_;
  const vb::Currency recargo = (base * pRecargoTjt / vb::Currency::fromInt(100)).roundTo(decimales_);
  textoRecargo = common::TextoImporte(recargo, decimales_);
  textoImporte = plano(totalTjt_ + recargo);
}

Comprobacion ModeloCuotas::CampoValida(const QString& campo, const QString& texto) {
  const QString c = vb::Trim(campo).toUpper();
  if (c == u"IMPORTE") {
    textoImporte = texto;
    const vb::Currency v = importe(texto);
    if (v <= vb::Currency()) return rechazo("Debe ingresar un valor mayor a cero!!!");
    const vb::Currency recargo = importe(textoRecargo);
    if (v > recargo + totalTjt_) return rechazo("Importe Incorrecto, no puede superar el total mas recargos");
    // Less than the whole: the surcharge follows the amount typed.
    if (v.roundTo(2) < (recargo + totalTjt_ - totalPer_).roundTo(2))
      textoRecargo = plano(v * pRecargoTjt / vb::Currency::fromInt(100));
    return {};
  }
  if (c == u"CUOTAS") {
    textoCuotas = texto;
    if (importe(texto) <= vb::Currency()) return rechazo("Debe ingresar un valor mayor a cero!!!");
    if (!CuotaValida()) return rechazo("Cantidad de Cuotas incorrecto");
    return {};
  }
  return {};
}

void ModeloCuotas::Aceptar() {
  pAceptar = true;
  pRecargoTjt = importe(textoRecargo);
}

void ModeloCuotas::Cancelar() {
  pAceptar = false;
  pRecargoTjt = vb::Currency();
}

bool VerCuotas(DatosPagos& d, const QString& cuenta, const vb::Currency& faltante, const vb::Currency& pTotal,
               const vb::Currency& percepciones, int decimales, vb::Currency& saldoPagar, ResultadoCuotas& salida,
               const std::function<void(ModeloCuotas&)>& mostrar) {
  const QList<PlanTarjeta>& planes = d.cuentas().planesTarjeta(cuenta);
  bool conRecargo = false;
  for (const PlanTarjeta& p : planes) conRecargo = conRecargo || p.Recargo > 0;
  if (!conRecargo) return false;
  if (saldoPagar > pTotal) saldoPagar = pTotal;
  vb::Currency totalTjt = faltante > vb::Currency() ? faltante : vb::Currency();
  if (saldoPagar != vb::Currency()) totalTjt = saldoPagar;
  ModeloCuotas m(cuenta, planes, totalTjt.roundTo(decimales), percepciones.roundTo(decimales),
                 d.ajustes().NoIncluirPercepcionEnCoefTJT, decimales);
  m.socio = salida.socio;
  m.cupon = salida.cupon;
  m.autorizacion = salida.autorizacion;
  if (mostrar) mostrar(m);
  if (!m.pAceptar) return false;
  salida.ImporteRecargoTJT = m.pRecargoTjt.roundTo(decimales);
  salida.ImporteTJT = importe(m.textoImporte).roundTo(decimales);
  salida.Cuotas = accesos::util().ValorEntero(m.textoCuotas);
  salida.socio = m.socio;
  salida.cupon = m.cupon;
  salida.autorizacion = m.autorizacion;
  return true;
}

bool VerCuotas(PestanaPagos& p, DatosPagos& d, const QString& cuenta, const vb::Currency& pTotal,
               const vb::Currency& percepciones, vb::Currency& saldoPagar, ResultadoCuotas& salida,
               const std::function<void(ModeloCuotas&)>& mostrar) {
  p.recalcular();
  return VerCuotas(d, cuenta, p.faltante(), pTotal, percepciones, p.decimales, saldoPagar, salida, mostrar);
}

}  // namespace pagos
