#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it runs on a thread of its own
// (the client under test blocks the calling thread), answers each request
// with the next queued reply (404 when none is queued) and records what it
// was sent. A reply may also be endless: after its body it goes on sending
// until the client hangs up, and the server counts what it got out.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <deque>
#include <future>
#include <vector>

class LocalHttpServer : public QThread {
 public:
  using Headers = QList<QPair<QByteArray, QByteArray>>;
  struct Request {
    QByteArray method;
    QByteArray path;
    Headers headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
  };
  struct Reply {
    int status = 200;
    QByteArray body;
    Headers headers;
    int delayMs = 0;
    // Endless: `streamChunk` more bytes every `streamEveryMs` after the body,
    // for as long as the client reads. Its length is `declaredLength` when
    // that is not negative; else it has none (it ends when the link does).
    int streamChunk = 0;
    int streamEveryMs = 0;
    qint64 declaredLength = -1;
  };

  LocalHttpServer();
  ~LocalHttpServer() override;

  quint16 port() const { return port_; }
  QString baseUrl() const;
  void queue(Reply reply);
  std::vector<Request> requests() const;
  // The bytes of endless replies the sockets took so far (held in the
  // system's buffers or read by the client).
  qint64 streamedBytes() const;

 protected:
  void run() override;

 private:
  Reply nextReply();
  void record(Request request);

  quint16 port_ = 0;
  std::promise<quint16> listening_;
  mutable QMutex mutex_;
  std::deque<Reply> replies_;
  std::vector<Request> requests_;
  qint64 streamed_ = 0;
};
