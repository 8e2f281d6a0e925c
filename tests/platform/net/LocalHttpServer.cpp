#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Parses a complete request from the buffer; false while it is incomplete.
bool parse(const QByteArray& buffer, LocalHttpServer::Request& request) {
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0) return false;
  const QList<QByteArray> lines = buffer.left(end).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.path = first.value(1);
  request.headers.clear();
  qsizetype length = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon < 0) continue;
    const QByteArray name = lines[i].left(colon).trimmed();
    const QByteArray value = lines[i].mid(colon + 1).trimmed();
    request.headers.append({name, value});
    if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
  }
  if (buffer.size() < end + 4 + length) return false;
  request.body = buffer.mid(end + 4, length);
  return true;
}

QByteArray reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 428: return "Precondition Required";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const {
  for (const auto& [n, v] : headers)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

LocalHttpServer::LocalHttpServer() {
  auto ready = listening_.get_future();
  start();
  port_ = ready.get();
}

LocalHttpServer::~LocalHttpServer() {
  quit();
  wait();
}

QString LocalHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void LocalHttpServer::queue(Reply reply) {
  QMutexLocker lock(&mutex_);
  replies_.push_back(std::move(reply));
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  QMutexLocker lock(&mutex_);
  return requests_;
}

LocalHttpServer::Reply LocalHttpServer::nextReply() {
  QMutexLocker lock(&mutex_);
  if (replies_.empty()) return Reply{404, "no reply queued", {}, 0};
  Reply r = replies_.front();
  replies_.pop_front();
  return r;
}

qint64 LocalHttpServer::streamedBytes() const {
  QMutexLocker lock(&mutex_);
  return streamed_;
}

void LocalHttpServer::record(Request request) {
  QMutexLocker lock(&mutex_);
  requests_.push_back(std::move(request));
}

void LocalHttpServer::run() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        Request request;
        if (!parse(*buffer, request)) return;
        buffer->clear();
        record(request);
        const Reply reply = nextReply();
        auto answer = [this, socket, reply] {
          const bool endless = reply.streamChunk > 0;
          const qint64 length = endless ? reply.declaredLength : reply.body.size();
          QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
          if (length >= 0) out += "Content-Length: " + QByteArray::number(length) + "\r\n";
          out += "Connection: close\r\n";
          for (const auto& [n, v] : reply.headers) out += n + ": " + v + "\r\n";
          out += "\r\n" + reply.body;
          socket->write(out);
          if (!endless) {
            socket->disconnectFromHost();
            return;
          }
          QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this](qint64 n) {
            QMutexLocker lock(&mutex_);
            streamed_ += n;
          });
          // More only once the client has taken the last: nothing piles up here.
          auto* pump = new QTimer(socket);
          QObject::connect(pump, &QTimer::timeout, socket, [socket, chunk = QByteArray(reply.streamChunk, 'x')] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0) socket->write(chunk);
          });
          pump->start(reply.streamEveryMs);
        };
        if (reply.delayMs > 0)
          QTimer::singleShot(reply.delayMs, socket, answer);
        else
          answer();
      });
    }
  });
  listening_.set_value(server.serverPort());
  exec();
}
