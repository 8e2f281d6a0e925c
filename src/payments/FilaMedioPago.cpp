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
// The surcharge mark and the rate are written with "." (Currency::toString);
// a text the user's separators wrote is read as the user writes numbers.
vb::Currency importePlano(const QString& texto) {
  if (const auto c = vb::Currency::parse(texto)) return *c;
  return accesos::util().ValorMoneda(texto);
}

}  // namespace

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

FilaMedioPago FilaMedioPago::desdeCeldas(const Celdas& c) {
  const auto& u = accesos::util();
  FilaMedioPago f;
  f.Cpte = c[pagos::Cpte];
  f.Descripcion = c[pagos::Descripcion];
  f.CodBanco = c[CodBco];
  f.NombreBanco = c[Banco];
  f.Serie = c[pagos::Serie];
  f.Numero = c[pagos::Numero];
  if (const auto d = vb::parseDate(vb::Trim(c[pagos::Vencimiento]))) f.Vencimiento = d->date();
  f.Importe = u.ValorMoneda(c[pagos::Importe]);
  f.Clearing = u.ValorEntero(c[pagos::Clearing]);
  f.setTarjeta(c[pagos::SocioNro]);
  f.CuponNro = c[pagos::CuponNro];
  f.CantCuotas = u.ValorEntero(c[Cuotas]);
  f.Autorizacion = c[pagos::Autorizacion];
  if (c[Observaciones].startsWith(u'@'))
    f.Recargo = importePlano(c[Observaciones].mid(1));
  else
    f.Notas = c[Observaciones];
  f.CuentaOrigen = c[AuxCuentaOrigen];
  f.MedioDePago = c[AuxMedioDePago];
  f.CodMoneda = static_cast<int>(vb::Val(c[Moneda]));
  f.CotizacionMoneda = importePlano(c[Cotizacion]);
  return f;
}

}  // namespace pagos
