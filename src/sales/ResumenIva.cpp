#include "sales/ResumenIva.h"

#include "sales/EstadoTotales.h"
#include "sales/VentanaTotales.h"

#include "common/Formato.h"
#include "data/Accesos.h"

#include <memory>

namespace resumeniva {

using vb::Currency;

Currency montoResumen(const QString& texto) { return accesos::util().ValorMoneda(texto); }

// The window's part of a totalling, with nothing on the screen: its load
// runs the recomputation, its boxes answer the engine's read-back.
class VentanaSinPantalla : public VentanaTotales {
 public:
  VentanaSinPantalla(EdicionComprobante& s, const AjustesTotales& a, int condIvaEmpresa, double descuento, ResumenIva& r)
      : estado_(s, a), condIvaEmpresa_(condIvaEmpresa), descuento_(descuento), resumen_(r) {}
  void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override { estado_.CalcularTotales(CalcularIVA, ReCalcularNeto); }
  void InicializaGrids() override {}
  void MediosPagoDefault() override {}
  void ObtieneTotales(bool) override {
    // The discount as its box would hold it, typed before the recomputation.
    estado_.totales.descuento = descuento_;
    estado_.cargar(condIvaEmpresa_);
    resumen_ = ResumenIvaDe(estado_);
  }
  void MostrarModal() override {}
  void Ocultar() override {}
  void setTabTotalesVisible(bool) override {}
  void habilitarDescuentos(bool) override {}
  void setTextoAlicIva(const QString& t) override { estado_.setTexto(QStringLiteral("AlicIva"), t); }
  QString texto(const QString& campo) override { return estado_.texto(campo); }
  void setTexto(const QString& campo, const QString& t) override { estado_.setTexto(campo, t); }
  int noPasarACosto() override { return 0; }

 private:
  EstadoTotales estado_;
  int condIvaEmpresa_;
  double descuento_;
  ResumenIva& resumen_;
};

}  // namespace resumeniva

using namespace resumeniva;

ResumenIva ResumenIvaDe(const EstadoTotales& e) {
  const TotalesComprobante& t = e.totales;
  ResumenIva r;
  r.netoGravado = montoResumen(e.texto(QStringLiteral("NetoGravado")));
  r.netoNoGravado = montoResumen(e.texto(QStringLiteral("NetoNoGravado")));
  r.total = t.total;
  struct Ranura {
    const QString& tasa;
    Currency netoCDto;
    const char* caja;
  };
  // A rate's VAT is taken on its own taxable amount, or on the whole one
  // when the lines gave it none (the recomputation's rule).
  const Ranura ranuras[] = {{t.alicIVA, t.netoGravado1CDto, "ImporteIVA"},
                            {t.alicIVA2, t.netoGravado2CDto, "ImpIVA2"},
                            {t.alicIVA3, t.netoGravado3CDto, "ImpIVA3"}};
  for (const Ranura& s : ranuras) {
    const Currency iva = montoResumen(e.texto(QString::fromLatin1(s.caja)));
    const Currency neto = s.netoCDto != Currency() ? s.netoCDto : (iva != Currency() ? r.netoGravado : Currency());
    if (montoResumen(s.tasa) == Currency() || (neto == Currency() && iva == Currency())) continue;
    r.tasas.append({s.tasa, common::RedondeaMoneda(neto), iva});
  }
  return r;
}

ResumenIva TotalizarResumenIva(EdicionComprobante& sesion, const GrillasTotales& grillas, clsTotales::Opciones o,
                               const AjustesTotales& ajustes, int condIvaEmpresa, double descuento) {
  ResumenIva r;
  clsTotales motor(&sesion);
  motor.setCrearVentana([&](EdicionComprobante& s) {
    return std::make_unique<VentanaSinPantalla>(s, ajustes, condIvaEmpresa, descuento, r);
  });
  o.MuestraFormTotales = false;
  o.SoloTotalizar = false;
  o.TotalizaTarjeta = false;
  motor.Totalizar(grillas, o);
  return r;
}
