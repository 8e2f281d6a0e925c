#include "PagoPointFila.h"

#include "ClientePoint.h"
#include "ModPagoPoint.h"


#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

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

QString IdComprobantePoint(const CabeceraComprobante& c) {
  return IdComprobantePoint(c.sucursal, c.numero, c.letra);
}

QString NumeroTarjetaEnmascarado(const QString& numero) {
  QString digitos;
  for (const QChar c : numero)
    if (c.isDigit()) digitos += c;
  if (digitos.size() <= 4) return vb::Trim(numero);
  return QStringLiteral("****") + digitos.right(4);
}

CobroFilaPoint ProcesarPagoPointFila(const DatosFilaPoint& fila, const QString& caja, const QString& tc,
                                     const QString& idComprobante, const CobradorPoint& cobrar) {
  CobroFilaPoint r;
  if (fila.importe <= vb::Currency()) {
    ui::MsgBox(QStringLiteral("El importe del medio Mercado Pago Point debe ser mayor a cero."), ui::vbInformation,
               QStringLiteral("ATENCION"));
    return r;
  }
  if (DireccionApiPoint().isEmpty()) {
    ui::MsgBox(TextoPointNoDisponible(), ui::vbInformation, QStringLiteral("ATENCION"));
    return r;
  }
  PedidoCobroPoint pedido;
  pedido.importe = fila.importe;
  pedido.caja = vb::Trim(caja);
  pedido.referencia = ReferenciaPoint(caja);
  pedido.codigoMedio = vb::Trim(fila.cuenta);
  pedido.tc = tc;
  pedido.idComprobante = idComprobante;
  const ResultadoCobroPoint cobro = cobrar(pedido);
  if (!cobro.aprobado) return r;

  r.aprobado = true;
  // An approval that reported no amount keeps the row's: the customer paid
  // what was asked, never 0.
  r.importe = cobro.importeCobrado > vb::Currency() ? cobro.importeCobrado : fila.importe;
  const vb::Currency diferencia = r.importe - fila.importe;
  if (diferencia > vb::Currency()) {
    r.recargo = diferencia;
    r.observaciones = u'@' + diferencia.toString();
  } else {
    r.observaciones = CombinarObservacionPoint(fila.observaciones, cobro.observacion);
  }
  const auto uno = [](const QString& v) { return vb::Trim(v).isEmpty() ? QStringLiteral("1") : v; };
  r.socioNro = NumeroTarjetaEnmascarado(uno(fila.socioNro));
  r.cuponNro = uno(fila.cuponNro);
  r.autorizacion = uno(fila.autorizacion);
  const QString cuotas = vb::Trim(fila.cuotas);
  r.cuotas = (cuotas.isEmpty() || cuotas == u"0") ? uno(cobro.cuotas) : fila.cuotas;
  return r;
}

}  // namespace terminal
