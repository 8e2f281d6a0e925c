#include "ServidorPedidos.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// A whole request in the buffer; false while it is still arriving.
bool leer(const QByteArray& buffer, ServidorPedidos::Pedido& p) {
  const qsizetype fin = buffer.indexOf("\r\n\r\n");
  if (fin < 0) return false;
  const QList<QByteArray> lineas = buffer.left(fin).split('\n');
  const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
  p.metodo = primera.value(0);
  p.ruta = primera.value(1);
  qsizetype largo = 0;
  for (qsizetype i = 1; i < lineas.size(); ++i) {
    const qsizetype dos = lineas[i].indexOf(':');
    if (dos < 0) continue;
    p.cabeceras.append({lineas[i].left(dos).trimmed(), lineas[i].mid(dos + 1).trimmed()});
    if (p.cabeceras.last().first.compare("content-length", Qt::CaseInsensitive) == 0)
      largo = p.cabeceras.last().second.toLongLong();
  }
  if (buffer.size() < fin + 4 + largo) return false;
  p.cuerpo = buffer.mid(fin + 4, largo);
  return true;
}

QByteArray ordenJson(const ServidorPedidos::Orden& o, bool conPago) {
  QByteArray j = "{\"id\":\"" + o.id.toUtf8() + "\",\"status\":\"" + o.estado.toUtf8() + "\"";
  if (conPago && !o.pago.isEmpty()) j += ",\"transactions\":{\"payments\":[" + o.pago + "]}";
  return j + '}';
}

}  // namespace

QByteArray ServidorPedidos::Pedido::cabecera(const QByteArray& nombre) const {
  for (const auto& [n, v] : cabeceras)
    if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
  return {};
}

ServidorPedidos::ServidorPedidos() {
  auto listo = escuchando_.get_future();
  start();
  puerto_ = listo.get();
}

ServidorPedidos::~ServidorPedidos() {
  quit();
  wait();
}

QString ServidorPedidos::direccion() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }

std::vector<ServidorPedidos::Pedido> ServidorPedidos::pedidos() const {
  QMutexLocker l(&mutex_);
  return pedidos_;
}

std::vector<ServidorPedidos::Orden> ServidorPedidos::ordenes() const {
  QMutexLocker l(&mutex_);
  return ordenes_;
}

void ServidorPedidos::fijar(const QString& id, const QString& estado, const QByteArray& pago) {
  QMutexLocker l(&mutex_);
  for (Orden& o : ordenes_)
    if (o.id == id) {
      o.estado = estado;
      o.pago = pago;
    }
}

void ServidorPedidos::demorar(int ms, int cuantas) {
  QMutexLocker l(&mutex_);
  demoraMs_ = ms;
  demoradas_ = cuantas;
}

void ServidorPedidos::forzar(Forzada respuesta) {
  QMutexLocker l(&mutex_);
  forzadas_.push_back(std::move(respuesta));
}

void ServidorPedidos::rechazarCancelaciones(bool rechazar) {
  QMutexLocker l(&mutex_);
  rechazaCancelar_ = rechazar;
}

QPair<int, QByteArray> ServidorPedidos::responder(const Pedido& p) {
  QMutexLocker l(&mutex_);
  pedidos_.push_back(p);
  if (!forzadas_.empty()) {
    const Forzada f = forzadas_.front();
    forzadas_.erase(forzadas_.begin());
    return {f.status, f.cuerpo};
  }
  if (!p.cabecera("Authorization").startsWith("Bearer ")) return {401, "{\"message\":\"unauthorized\"}"};
  const QString ruta = QString::fromUtf8(p.ruta);
  if (p.metodo == "POST" && ruta == u"/v1/orders") {
    const QString clave = QString::fromUtf8(p.cabecera("X-Idempotency-Key"));
    for (const Orden& o : ordenes_)
      if (!clave.isEmpty() && o.clave == clave) return {201, ordenJson(o, false)};
    const QJsonObject cuerpo = QJsonDocument::fromJson(p.cuerpo).object();
    if (cuerpo.isEmpty()) return {400, "{\"message\":\"bad body\"}"};
    Orden o;
    o.id = QStringLiteral("ORD%1").arg(ordenes_.size() + 1);
    o.clave = clave;
    o.terminal = cuerpo[u"config"][u"point"][u"terminal_id"].toString();
    o.importe = cuerpo[u"transactions"][u"payments"][0][u"amount"].toString();
    ordenes_.push_back(o);
    return {201, ordenJson(o, false)};
  }
  for (Orden& o : ordenes_) {
    if (p.metodo == "GET" && ruta == QStringLiteral("/v1/orders/") + o.id) return {200, ordenJson(o, true)};
    if (p.metodo == "POST" && ruta == QStringLiteral("/v1/orders/") + o.id + QStringLiteral("/cancel")) {
      if (rechazaCancelar_ || o.estado == u"processed") return {409, "{\"message\":\"cannot cancel\"}"};
      o.estado = QStringLiteral("canceled");
      return {200, ordenJson(o, false)};
    }
  }
  return {404, "{\"message\":\"not found\"}"};
}

void ServidorPedidos::run() {
  QTcpServer servidor;
  servidor.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [this, &servidor] {
    while (QTcpSocket* s = servidor.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
        buffer->append(s->readAll());
        Pedido p;
        if (!leer(*buffer, p)) return;
        buffer->clear();
        const auto [status, cuerpo] = responder(p);
        int demora = 0;
        {
          QMutexLocker l(&mutex_);
          if (demoradas_ > 0) {
            --demoradas_;
            demora = demoraMs_;
          }
        }
        const QByteArray salida = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                                  QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
        QTimer::singleShot(demora, s, [s, salida] {
          s->write(salida);
          s->disconnectFromHost();
        });
      });
    }
  });
  escuchando_.set_value(servidor.serverPort());
  exec();
}
