#include "HttpClient.h"

#include "MotivoCurl.h"

#include "platform/interaction/BusyScope.h"

#include <QUrl>
#include <memory>
#include <curl/curl.h>
#include <mutex>

namespace net {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the answer's body goes, and how much of it is taken.
struct BodySink {
  QByteArray* body;
  qint64 limit;
  bool overflow = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<BodySink*>(target);
  const qint64 n = qint64(size * count);
  if (sink->body->size() + n > sink->limit) {
    // Returning less than given makes libcurl end the transfer.
    sink->overflow = true;
    return 0;
  }
  sink->body->append(data, qsizetype(n));
  return size * count;
}

bool isHttpAddress(const QString& url) {
  return url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// Owns the handle and the header list whatever path perform() leaves by.
struct Request {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  ~Request() {
    curl_slist_free_all(headers);
    if (curl) curl_easy_cleanup(curl);
  }
};

}  // namespace

HttpResponse HttpClient::get(const QString& url, const HttpHeaders& headers) const {
  return perform(url, nullptr, headers);
}

HttpResponse HttpClient::post(const QString& url, const QByteArray& body, const HttpHeaders& headers) const {
  return perform(url, &body, headers);
}

HttpResponse HttpClient::postForm(const QString& url, const QList<QPair<QString, QString>>& fields,
                                  const HttpHeaders& headers) const {
  QByteArray body;
  for (const auto& [name, value] : fields) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
  }
  HttpHeaders all = headers;
  all.prepend({"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"});
  return perform(url, &body, all);
}

HttpResponse HttpClient::postJson(const QString& url, const QByteArray& json, const HttpHeaders& headers) const {
  HttpHeaders all = headers;
  all.prepend({"Content-Type", "application/json; charset=utf-8"});
  return perform(url, &json, all);
}

HttpResponse HttpClient::perform(const QString& url, const QByteArray* body, const HttpHeaders& headers) const {
  HttpResponse response;
  // On the window's thread the exchange is a job on a worker: the window
  // repaints and its timers run, its input waits.
  ui::BusyScope ocupado(nullptr, aviso);
  if (!ocupado) {
    response.error = QStringLiteral("Hay otra operación en curso.");
    return response;
  }
  ui::runJob([&] { response = exchange(url, body, headers); });
  return response;
}

HttpResponse HttpClient::exchange(const QString& url, const QByteArray* body, const HttpHeaders& headers) const {
  HttpResponse response;
  if (!isHttpAddress(url)) {
    response.error = QStringLiteral("La direccion no es http ni https.");
    return response;
  }
  initCurlOnce();
  Request request;
  if (!request.curl) {
    response.error = QStringLiteral("No se pudo iniciar la solicitud HTTP.");
    return response;
  }
  CURL* c = request.curl;
  const QByteArray address = url.toUtf8();

  curl_easy_setopt(c, CURLOPT_URL, address.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  if (followRedirects) {
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  }
  // libcurl has one limit for name resolution and connection together, and
  // one for the whole exchange.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.resolveMs) + timeouts.connectMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                   long(timeouts.resolveMs) + timeouts.connectMs + timeouts.sendMs + timeouts.receiveMs);
  // An answer that says it is longer than the limit is refused before its
  // body comes; one that does not say is cut off at the limit.
  BodySink sink{&response.body, maxBodyBytes > 0 ? maxBodyBytes : kMaximoRespuesta};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &appendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.limit));

  if (body) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->constData());
    // Send the body at once instead of waiting for "100 Continue".
    request.headers = curl_slist_append(request.headers, "Expect:");
  }
  for (const auto& [name, value] : headers)
    request.headers = curl_slist_append(request.headers, (name + ": " + value).constData());
  if (request.headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, request.headers);

  const CURLcode result = curl_easy_perform(c);
  if (sink.overflow || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = QStringLiteral("La respuesta del servidor supera el tamaño admitido.");
    response.body.clear();
    return response;
  }
  if (result != CURLE_OK) {
    response.error = motivoCurl(result);
    response.body.clear();
    return response;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.ok = true;
  response.status = int(status);
  return response;
}

}  // namespace net
