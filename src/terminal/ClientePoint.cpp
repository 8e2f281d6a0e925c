#include "ClientePoint.h"

#include "ModPagoPoint.h"

#include "common/Collection.h"
#include "common/Dictionary.h"
#include "common/Json.h"
#include "config/Cfg.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QUrl>

namespace terminal {

namespace {

QString token() {
  QString aux;
  return vb::Trim(Cfg(QStringLiteral("Point_Token"), aux, QString::fromUtf16(kGrupoPoint)));
}

// The member's text, trimmed; empty when absent.
QString miembro(const common::Dictionary& d, const QString& nombre) {
  if (!d.Exists(nombre)) return {};
  const common::JsonValue v = d.value(nombre);
  if (v.kind() == common::JsonValue::Kind::Text || v.kind() == common::JsonValue::Kind::Number ||
      v.kind() == common::JsonValue::Kind::Boolean)
    return vb::Trim(v.toString());
  return {};
}

// An amount as a JSON number or as a numeric text with ".".
vb::Currency importe(const common::JsonValue& v) {
  if (v.kind() == common::JsonValue::Kind::Text) return vb::Currency::parse(v.toString()).value_or(vb::Currency());
  if (v.kind() != common::JsonValue::Kind::Number) return {};
  try {
    return v.number().toCurrency();
  } catch (const vb::VbError&) {
    // Beyond any amount: no amount was reported.
    return {};
  }
}

std::shared_ptr<common::Dictionary> objeto(const QByteArray& texto) {
  return common::LeerJsonEstricto(texto).dictionary();
}

bool exitoso(int status) { return status >= 200 && status <= 299; }

// The order of an answer that arrived: null, with the error set, when its
// status is not a success or it holds no object. `cuando` ends both texts.
std::shared_ptr<common::Dictionary> ordenDe(const RespuestaPoint& respuesta, const QString& cuando, QString& error) {
  if (!exitoso(respuesta.status)) {
    error = QStringLiteral("Mercado Pago devolvio HTTP %1 ").arg(respuesta.status) + cuando;
    return nullptr;
  }
  auto orden = objeto(respuesta.texto);
  if (!orden) error = QStringLiteral("Respuesta invalida ") + cuando;
  return orden;
}

// The order's state and first payment, as a read or a cancel answers them.
void leerOrden(const common::Dictionary& orden, ConsultaCobroPoint& r) {
  r.ok = true;
  r.estadoOrden = miembro(orden, QStringLiteral("status"));
  const auto transacciones = orden.value(QStringLiteral("transactions")).dictionary();
  const auto pagos = transacciones ? transacciones->value(QStringLiteral("payments")).collection() : nullptr;
  const auto pago = (pagos && pagos->Count() > 0) ? pagos->Item(1).dictionary() : nullptr;
  if (!pago) return;
  r.pagoId = miembro(*pago, QStringLiteral("id"));
  r.estadoPago = miembro(*pago, QStringLiteral("status"));
  if (const auto medio = pago->value(QStringLiteral("payment_method")).dictionary()) {
    r.tipoMedio = miembro(*medio, QStringLiteral("type"));
    r.medioId = miembro(*medio, QStringLiteral("id"));
    r.cuotas = miembro(*medio, QStringLiteral("installments"));
  }
  for (const char* campo : {"paid_amount", "total_paid_amount", "amount"}) {
    const QString nombre = QString::fromLatin1(campo);
    if (pago->Exists(nombre)) {
      r.importePagado = importe(pago->value(nombre));
      break;
    }
  }
}

}  // namespace

QString TextoPointNoDisponible() { return QStringLiteral("Mercado Pago Point: no disponible"); }

RespuestaPoint ClientePoint::PeticionHttpPoint(const QString& metodo, const QString& ruta, const QByteArray& cuerpo,
                                               const QString& clave) const {
  RespuestaPoint r;
  const QString t = token();
  if (t.isEmpty()) {
    r.error = QStringLiteral("No hay Access Token de Mercado Pago configurado.");
    return r;
  }
  const QString base = DireccionApiPoint();
  if (base.isEmpty()) {
    r.error = TextoPointNoDisponible();
    return r;
  }
  net::HttpClient http;
  http.timeouts = tiempos;
  net::HttpHeaders cabeceras{{"Authorization", "Bearer " + t.toUtf8()}, {"Accept", "application/json"}};
  const bool envia = vb::EqualsNoCase(metodo, u"POST") || vb::EqualsNoCase(metodo, u"PUT");
  if (envia) cabeceras.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
  if (!clave.isEmpty()) cabeceras.append(qMakePair(QByteArray("X-Idempotency-Key"), clave.toUtf8()));
  const QString url = base + ruta;
  r.enviada = true;
  const net::HttpResponse respuesta = envia ? http.post(url, cuerpo, cabeceras) : http.get(url, cabeceras);
  if (!respuesta.ok) {
    r.error = QStringLiteral("Error de comunicacion con Mercado Pago: ") + respuesta.error;
    return r;
  }
  r.llego = true;
  r.status = respuesta.status;
  r.texto = respuesta.body;
  return r;
}

InicioCobroPoint ClientePoint::IniciarCobroPoint(const QString& terminalId, const QString& importeTexto,
                                                 const QString& referencia) {
  InicioCobroPoint r;
  const QByteArray cuerpo = CuerpoOrdenPoint(terminalId, importeTexto, referencia);
  // The same order after a creation that got no answer: the same key.
  const QString clave = (!claveSinRespuesta_.isEmpty() && cuerpo == cuerpoSinRespuesta_) ? claveSinRespuesta_
                                                                                        : ClaveIdempotenciaPoint();
  const RespuestaPoint respuesta = PeticionHttpPoint(QStringLiteral("POST"), QStringLiteral("/v1/orders"), cuerpo, clave);
  if (!respuesta.llego) {
    if (respuesta.enviada) {
      cuerpoSinRespuesta_ = cuerpo;
      claveSinRespuesta_ = clave;
    }
    r.error = respuesta.error;
    return r;
  }
  cuerpoSinRespuesta_.clear();
  claveSinRespuesta_.clear();
  const auto orden = ordenDe(respuesta, QStringLiteral("al iniciar el cobro."), r.error);
  if (!orden) return r;
  r.ordenId = miembro(*orden, QStringLiteral("id"));
  r.estadoOrden = miembro(*orden, QStringLiteral("status"));
  if (r.ordenId.isEmpty()) {
    r.error = QStringLiteral("No se recibio identificador de operacion.");
    return r;
  }
  r.ok = true;
  return r;
}

namespace {
// An order id is the platform's text: it stays one segment of the path.
QString segmento(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }
}  // namespace

ConsultaCobroPoint ClientePoint::ConsultarCobroPoint(const QString& ordenId) const {
  ConsultaCobroPoint r;
  if (!TokenPointConfigurado())
    ui::MsgBox(QStringLiteral("Por favor, configure su cuenta de mercado pago, desde configuracion de sistema"),
               ui::vbOKOnly, QStringLiteral("ATENCION"));
  const QString id = vb::Trim(ordenId);
  if (id.isEmpty()) {
    r.error = QStringLiteral("Falta identificador de operacion.");
    return r;
  }
  const RespuestaPoint respuesta = PeticionHttpPoint(QStringLiteral("GET"), QStringLiteral("/v1/orders/") + segmento(id), {}, {});
  if (!respuesta.llego) {
    r.error = respuesta.error;
    return r;
  }
  if (const auto orden = ordenDe(respuesta, QStringLiteral("al consultar el estado."), r.error)) leerOrden(*orden, r);
  return r;
}

bool ClientePoint::CancelarCobroPoint(const QString& ordenId, ConsultaCobroPoint* orden) const {
  const QString id = vb::Trim(ordenId);
  if (id.isEmpty()) return false;
  const RespuestaPoint respuesta = PeticionHttpPoint(
      QStringLiteral("POST"), QStringLiteral("/v1/orders/") + segmento(id) + QStringLiteral("/cancel"), {}, ClaveIdempotenciaPoint());
  const bool aceptada = respuesta.llego && exitoso(respuesta.status);
  if (aceptada && orden) {
    *orden = ConsultaCobroPoint{};
    if (const auto leida = ordenDe(respuesta, QStringLiteral("al cancelar el cobro."), orden->error)) leerOrden(*leida, *orden);
  }
  return aceptada;
}

}  // namespace terminal
