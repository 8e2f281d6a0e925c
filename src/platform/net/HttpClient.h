#pragma once
// A small synchronous HTTP client over libcurl: one request, one answer,
// with the time-outs the callers give. The exchange runs as a job on a
// worker under a busy scope (see platform/interaction/BusyScope.h): the windows
// repaint meanwhile, the active one takes no input, and a request asked for
// while another waits there is refused. Redirects are not followed unless a
// caller asks, and then only over HTTP(S). Only http and https addresses are
// accepted. Nothing of a request or its answer is logged.
//
// An answer is bounded whoever asks: its body is read up to a size limit and
// no further (a longer one is cut off, refused, and never held whole), and
// the exchange ends when the sum of the time-outs has passed, however the
// server trickles its answer.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

// The most bytes of an answer's body a client takes unless it is given another
// limit: far beyond any answer the program asks for.
inline constexpr qint64 kMaximoRespuesta = 8 * 1024 * 1024;

// Each one in milliseconds; the exchange as a whole may last their sum.
struct HttpTimeouts {
  int resolveMs = 5000;
  int connectMs = 5000;
  int sendMs = 10000;
  int receiveMs = 30000;
};

struct HttpResponse {
  // False when no answer came (refused, unresolved, timed out, bad address);
  // `error` then says why. A received answer is ok whatever its status.
  bool ok = false;
  int status = 0;
  QByteArray body;
  QString error;
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class HttpClient {
 public:
  HttpTimeouts timeouts;
  bool followRedirects = false;
  // The most bytes of an answer's body taken; a longer answer is cut off
  // and the request fails with "La respuesta del servidor supera el tamaño
  // admitido.". 0 or less: kMaximoRespuesta.
  qint64 maxBodyBytes = kMaximoRespuesta;
  // The notice's title while the exchange runs; empty: no notice.
  QString aviso;

  HttpResponse get(const QString& url, const HttpHeaders& headers = {}) const;
  // A POST of the body as given; the caller's headers name its type.
  HttpResponse post(const QString& url, const QByteArray& body, const HttpHeaders& headers = {}) const;
  // A POST of name=value fields, each value percent-encoded as UTF-8.
  HttpResponse postForm(const QString& url, const QList<QPair<QString, QString>>& fields,
                        const HttpHeaders& headers = {}) const;
  HttpResponse postJson(const QString& url, const QByteArray& json, const HttpHeaders& headers = {}) const;

 private:
  HttpResponse perform(const QString& url, const QByteArray* body, const HttpHeaders& headers) const;
  HttpResponse exchange(const QString& url, const QByteArray* body, const HttpHeaders& headers) const;
};

}  // namespace net
