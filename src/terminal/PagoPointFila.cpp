#include "PagoPointFila.h"

#include "ClientePoint.h"
#include "ModPagoPoint.h"


#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

namespace terminal {

QString ReferenciaPoint(const QString& caja) {
  return QStringLiteral("VTA-") + vb::Trim(caja) + u'-' +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString IdComprobantePoint(const QString& sucursal, const QString& numero, const QString& letra) {
  const QString id = vb::Trim(sucursal) + vb::Trim(numero) + vb::Trim(letra);
  return id.isEmpty() ? QStringLiteral("0") : id;
}

QString NumeroTarjetaEnmascarado(const QString& numero) {
  QString digitos;
  for (const QChar c : numero)
    if (c.isDigit()) digitos += c;
  if (digitos.size() <= 4) return vb::Trim(numero);
  return QStringLiteral("****") + digitos.right(4);
}

CobroFilaPoint ProcesarPagoPointFila(const pagos::FilaMedioPago& fila, const QString& caja, const QString& tc,
                                     const QString& idComprobante, const CobradorPoint& cobrar) {
  CobroFilaPoint r;
  if (fila.Importe <= vb::Currency()) {
    ui::MsgBox(QStringLiteral("El importe del medio Mercado Pago Point debe ser mayor a cero."), ui::vbInformation,
               QStringLiteral("ATENCION"));
    return r;
  }
  if (DireccionApiPoint().isEmpty()) {
    ui::MsgBox(TextoPointNoDisponible(), ui::vbInformation, QStringLiteral("ATENCION"));
    return r;
  }
  PedidoCobroPoint pedido;
  pedido.importe = fila.Importe;
  pedido.caja = vb::Trim(caja);
  pedido.referencia = ReferenciaPoint(caja);
  pedido.codigoMedio = vb::Trim(fila.Cpte);
  pedido.tc = tc;
  pedido.idComprobante = idComprobante;
  const ResultadoCobroPoint cobro = cobrar(pedido);
  if (!cobro.aprobado) return r;

  r.aprobado = true;
  // An approval that reported no amount keeps the row's: the customer paid
  // what was asked, never 0.
  r.importe = cobro.importeCobrado > vb::Currency() ? cobro.importeCobrado : fila.Importe;
  const vb::Currency diferencia = r.importe - fila.Importe;
  if (diferencia > vb::Currency())
    r.recargo = diferencia;
  else
    r.observaciones = CombinarObservacionPoint(fila.Notas, cobro.observacion);
  const auto uno = [](const QString& v) { return vb::Trim(v).isEmpty() ? QStringLiteral("1") : v; };
  r.socioNro = NumeroTarjetaEnmascarado(uno(fila.SocioNro));
  r.cuponNro = uno(fila.CuponNro);
  r.autorizacion = uno(fila.Autorizacion);
  if (fila.CantCuotas != 0)
    r.cuotas = fila.CantCuotas;
  else
    r.cuotas = vb::Trim(cobro.cuotas).isEmpty() ? 1 : static_cast<int>(vb::Val(cobro.cuotas));
  return r;
}

void AplicarCobroPoint(const CobroFilaPoint& r, pagos::FilaMedioPago& f) {
  f.Importe = r.importe;
  if (r.recargo > vb::Currency()) {
    f.Recargo = r.recargo;
    f.Notas.clear();
  } else {
    f.Recargo.reset();
    f.Notas = r.observaciones;
  }
  // Already masked to its last four digits.
  f.SocioNro = r.socioNro;
  f.CuponNro = r.cuponNro;
  f.CantCuotas = r.cuotas;
  f.Autorizacion = r.autorizacion;
}

}  // namespace terminal
