#include "FilaMedioPago.h"

#include "common/FormatoImporte.h"
#include "data/Accesos.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace pagos {

QString EnmascararTarjeta(const QString& numero) {
  const QString t = vb::Trim(numero);
  if (t.size() <= 4) return t;
  return QString(t.size() - 4, u'*') + t.right(4);
}

namespace {

QString entero(int n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

vb::Currency ImportePlano(const QString& texto) {
  if (const auto c = vb::Currency::parse(texto)) return *c;
  return accesos::util().ValorMoneda(texto);
}

Celdas FilaMedioPago::celdas(int decimales) const {
  Celdas c;
  c[pagos::Cpte] = Cpte;
  c[pagos::Descripcion] = Descripcion;
  c[CodBco] = CodBanco;
  c[Banco] = NombreBanco;
  c[pagos::Serie] = Serie;
  c[pagos::Numero] = Numero;
  if (Vencimiento) c[pagos::Vencimiento] = Vencimiento->toString(QStringLiteral("dd/MM/yyyy"));
  c[pagos::Importe] = common::TextoImporte(Importe, decimales);
  c[pagos::Clearing] = entero(Clearing);
  c[pagos::SocioNro] = SocioNro;
  c[pagos::CuponNro] = CuponNro;
  c[Cuotas] = entero(CantCuotas);
  c[pagos::Autorizacion] = Autorizacion;
  c[Observaciones] = Recargo ? QStringLiteral("@") + Recargo->toString() : Notas;
  c[AuxCuentaOrigen] = CuentaOrigen;
  c[AuxMedioDePago] = MedioDePago;
  c[Moneda] = entero(CodMoneda);
  c[Cotizacion] = CodMoneda > 1 ? CotizacionMoneda.toString() : QString();
  return c;
}

void FilaMedioPago::ponerCelda(int columna, const QString& texto) {
  const auto& u = accesos::util();
  switch (columna) {
    case pagos::Cpte: Cpte = texto; break;
    case pagos::Descripcion: Descripcion = texto; break;
    case CodBco: CodBanco = texto; break;
    case Banco: NombreBanco = texto; break;
    case pagos::Serie: Serie = texto; break;
    case pagos::Numero: Numero = texto; break;
    case pagos::Vencimiento:
      Vencimiento.reset();
      if (const auto d = vb::parseDate(vb::Trim(texto))) Vencimiento = d->date();
      break;
    case pagos::Importe: Importe = u.ValorMoneda(texto); break;
    case pagos::Clearing: Clearing = u.ValorEntero(texto); break;
    case pagos::SocioNro: setTarjeta(texto); break;
    case pagos::CuponNro: CuponNro = texto; break;
    case Cuotas: CantCuotas = u.ValorEntero(texto); break;
    case pagos::Autorizacion: Autorizacion = texto; break;
    case Observaciones:
      Notas = texto;
      Recargo.reset();
      break;
    case AuxCuentaOrigen: CuentaOrigen = texto; break;
    case AuxMedioDePago: MedioDePago = texto; break;
    case Moneda: CodMoneda = static_cast<int>(vb::Val(texto)); break;
    case Cotizacion: CotizacionMoneda = ImportePlano(texto); break;
    default: break;
  }
}

}  // namespace pagos
