#include "ModPagoPoint.h"

#include "common/Auditoria.h"
#include "config/Cfg.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>

namespace terminal {

namespace {

QString ajuste(const QString& clave) {
  QString aux;
  return vb::Trim(Cfg(clave, aux, QString::fromUtf16(kGrupoPoint)));
}

}  // namespace

bool TokenPointConfigurado() { return !ajuste(QStringLiteral("Point_Token")).isEmpty(); }

QString DireccionApiPoint() {
  QString base = ajuste(QStringLiteral("Point_Url_Api"));
  while (base.endsWith(u'/')) base.chop(1);
  const QUrl url(base);
  const QString host = url.host();
  const bool local = host == u"127.0.0.1" || host == u"::1" || vb::EqualsNoCase(host, u"localhost");
  if (vb::EqualsNoCase(url.scheme(), u"https") || (vb::EqualsNoCase(url.scheme(), u"http") && local)) return base;
  return {};
}

QString ListaMediosPoint() {
  if (!TokenPointConfigurado()) return {};
  QString lista = ajuste(QStringLiteral("Point_Medios_Pago"));
  lista.remove(u' ');
  return u',' + lista + u',';
}

bool EsMedioPagoPoint(const QString& codigo, const QString& lista) {
  const QString c = vb::Trim(codigo);
  return !c.isEmpty() && lista.contains(u',' + c + u',', Qt::CaseInsensitive);
}

bool EsMedioPagoPoint(const QString& codigo) {
  // No code reads no setting.
  return !vb::Trim(codigo).isEmpty() && EsMedioPagoPoint(codigo, ListaMediosPoint());
}

QString LectoresPointCaja(const QString& caja) {
  return ajuste(QStringLiteral("Point_Lectores_Caja_") + vb::Trim(caja));
}

ClaseEstadoPoint ClasificarEstadoPoint(const QString& estado) {
  const QString e = vb::Trim(estado).toUpper();
  if (e == u"PROCESSED") return ClaseEstadoPoint::Aprobado;
  if (e == u"FAILED" || e == u"EXPIRED" || e == u"REJECTED" || e == u"REFUNDED") return ClaseEstadoPoint::Rechazado;
  if (e == u"CANCELED" || e == u"CANCELLED") return ClaseEstadoPoint::Cancelado;
  return ClaseEstadoPoint::Pendiente;
}

QString ImportePointTexto(vb::Currency importe) {
  // Cents rounded half away from zero, as the amount is shown.
  const std::int64_t raw = importe.raw();
  const std::int64_t centavos = (raw >= 0 ? raw + 50 : raw - 50) / 100;
  const std::int64_t absoluto = centavos < 0 ? -centavos : centavos;
  return QStringLiteral("%1%2.%3")
      .arg(centavos < 0 ? QStringLiteral("-") : QString())
      .arg(absoluto / 100)
      .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString ClaveIdempotenciaPoint() {
  QRandomGenerator* azar = QRandomGenerator::global();
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
         QStringLiteral("%1").arg(azar->bounded(100000), 5, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(azar->bounded(100000), 5, 10, QLatin1Char('0'));
}

TipoPago TipoPagoPoint(const QString& tipoMedio) {
  const QString t = vb::Trim(tipoMedio).toLower();
  if (t == u"credit_card") return {QStringLiteral("Tarjeta"), QStringLiteral("Credito")};
  if (t == u"debit_card") return {QStringLiteral("Tarjeta"), QStringLiteral("Debito")};
  if (t == u"account_money" || t == u"digital_wallet" || t == u"bank_transfer" || t == u"qr")
    return {QStringLiteral("QR"), {}};
  if (t.isEmpty()) return {QStringLiteral("Point"), {}};
  return {vb::Trim(tipoMedio), {}};
}

QString ObservacionPoint(const QString& tipoMedio, const QString& medioId, const QString& cuotas,
                         const QString& pagoId, const QString& terminalId) {
  const TipoPago tipo = TipoPagoPoint(tipoMedio);
  QString o = QStringLiteral("Point|") + tipo.tipo;
  if (tipo.tipo == u"Tarjeta") {
    if (!vb::Trim(medioId).isEmpty()) o += u'|' + vb::Trim(medioId).toUpper();
    if (!tipo.claseTarjeta.isEmpty()) o += u'|' + tipo.claseTarjeta;
    if (vb::Val(vb::Trim(cuotas)) > 1 && tipo.claseTarjeta == u"Credito")
      o += u'|' + vb::Trim(cuotas) + QStringLiteral(" cuotas");
  }
  if (!vb::Trim(terminalId).isEmpty()) o += QStringLiteral("|Term ") + vb::Trim(terminalId);
  if (!vb::Trim(pagoId).isEmpty()) o += QStringLiteral("|Pago ") + vb::Trim(pagoId);
  return o;
}

QString CombinarObservacionPoint(const QString& existente, const QString& preparada) {
  const QString e = vb::Trim(existente);
  const QString r = (e.isEmpty() || e == u"1") ? vb::Trim(preparada) : e + QStringLiteral(" | ") + vb::Trim(preparada);
  return r.left(200);
}

QString EscaparJsonPoint(const QString& texto) {
  QString t = texto;
  t.replace(u'\\', QStringLiteral("\\\\"));
  t.replace(u'"', QStringLiteral("\\\""));
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(u'\r', u' ');
  t.replace(u'\n', u' ');
  return t;
}

QByteArray CuerpoOrdenPoint(const QString& terminalId, const QString& importeTexto, const QString& referencia) {
  const QString cuerpo = QStringLiteral(
                             "{\"type\":\"point\",\"external_reference\":\"%1\",\"description\":\"Venta\","
                             "\"transactions\":{\"payments\":[{\"amount\":\"%2\"}]},"
                             "\"config\":{\"point\":{\"terminal_id\":\"%3\",\"print_on_terminal\":\"no_ticket\"}}}")
                             .arg(EscaparJsonPoint(referencia), importeTexto, EscaparJsonPoint(terminalId));
  return cuerpo.toUtf8();
}

void RegistraAccionPoint(const QString& tc, const QString& idComprobante, const QString& texto,
                         const QString& codigoMedio, bool esError) {
  const QString linea = (QStringLiteral("Mercado Pago Point - ") + texto).left(255);
  const QString id = vb::Trim(idComprobante).isEmpty() ? QStringLiteral("0") : idComprobante;
  // The log passes its own failures over: a charge is never stopped by it.
  common::GrabaAccionCpte(tc, id, QStringLiteral("0"), !esError, false, vb::Variant(), linea,
                          vb::Trim(codigoMedio).left(15), esError);
}

}  // namespace terminal
