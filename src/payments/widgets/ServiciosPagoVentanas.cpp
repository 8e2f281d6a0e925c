#include "payments/widgets/ServiciosPagoVentanas.h"

#include "payments/FilaMedioPago.h"
#include "payments/ModeloCotiz.h"
#include "payments/ModeloCuotas.h"
#include "payments/ModeloDatosTarjeta.h"
#include "payments/widgets/FrmCotiz.h"
#include "payments/widgets/FrmCuotas.h"
#include "payments/widgets/FrmDatosTarjeta.h"

#include "platform/ui/Dialogos.h"
#include "platform/vb/Variant.h"

namespace {

// Shows `dialogo` over `modelo`, built the first time over `owner`; none
// when it went with its owner during the show.
template <class Dialogo, class Modelo>
Dialogo* mostrar(QPointer<Dialogo>& dialogo, Modelo& modelo, QWidget* owner) {
  if (dialogo)
    dialogo->cargar(modelo);
  else
    dialogo = new Dialogo(modelo, owner);
  ui::ShowModal(dialogo, owner);
  if (dialogo) dialogo->soltar();
  return dialogo;
}

}  // namespace

ServiciosPagoVentanas::~ServiciosPagoVentanas() {
  delete tarjeta_;
  delete cuotas_;
  delete cotiz_;
}

bool ServiciosPagoVentanas::EsMedioPagoPoint(const QString& cpte) {
  return terminal_ && terminal_->EsMedioPagoPoint(cpte);
}

bool ServiciosPagoVentanas::ProcesarPagoPointFila() { return terminal_ && terminal_->ProcesarPagoPointFila(); }

void ServiciosPagoVentanas::PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                    std::array<QString, 5>& datos) {
  const pagos::DatosCupon actuales{datos[0], datos[1], datos[2], datos[3], datos[4]};
  const std::optional<pagos::DatosCupon> r = pagos::PideDatosTarjetaCredito(
      cuenta, descripcion, actuales, [this](pagos::ModeloDatosTarjeta& m) {
        const FrmDatosTarjeta* d = mostrar(tarjeta_, m, owner_);
        return d && d->aceptado();
      });
  if (!r) return;
  datos = {pagos::EnmascararTarjeta(r->socio), r->cupon, r->cuotas, r->autorizacion, r->observaciones};
}

void ServiciosPagoVentanas::VerCuotas(const QString& cuenta, int& cuotas, vb::Currency& importe,
                                      vb::Currency& recargo, const vb::Currency& saldo, QString& socio,
                                      QString& cupon, QString& autorizacion) {
  const FigurasPagos f = figuras_();
  vb::Currency saldoPagar = saldo;
  pagos::ResultadoCuotas r;
  r.socio = socio;
  r.cupon = cupon;
  r.autorizacion = autorizacion;
  if (!pagos::VerCuotas(datos_, cuenta, f.faltante, f.total, f.percepciones, f.decimales, saldoPagar, r,
                        [this](pagos::ModeloCuotas& m) { mostrar(cuotas_, m, owner_); }))
    return;
  cuotas = r.Cuotas;
  importe = r.ImporteTJT;
  recargo = r.ImporteRecargoTJT;
  socio = pagos::EnmascararTarjeta(r.socio);
  cupon = r.cupon;
  autorizacion = r.autorizacion;
}

void ServiciosPagoVentanas::PideCotizacionMoneda(QString& moneda, QString& cotizacion, QString& cantidad,
                                                 QString& importe, const QString& fecha) {
  const std::optional<pagos::Cotizado> r = pagos::PideCotizacionMoneda(
      datos_, moneda, fecha, figuras_().decimales, [this](pagos::ModeloCotiz& m) { mostrar(cotiz_, m, owner_); });
  if (!r) return;
  moneda = r->moneda;
  cotizacion = r->cotizacion.toString();
  cantidad = r->cantidad;
  importe = vb::Variant(r->importe).toString();
}

vb::Currency ServiciosPagoVentanas::SaldoAPagar() { return figuras_().faltante; }

void ServiciosPagoVentanas::MostrarImporteRapido(const QString& importe) {
  if (importeRapido) importeRapido(importe);
}
