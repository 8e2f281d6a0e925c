#include "platform/net/HttpClient.h"

#include "platform/net/LocalHttpServer.h"
#include "platform/interaction/BusyScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using net::HttpClient;

namespace {

quint16 closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace

TEST(HttpClient, PostsAFormAndReadsStatusAndBody) {
  LocalHttpServer server;
  server.queue({201, "creado", {}, 0});
  HttpClient http;
  const auto r = http.postForm(server.baseUrl() + "/api/x?y=1",
                               {{"nombre", "Peña & Cía"}, {"clave", "a+b/c=d"}}, {{"Accept", "text/plain"}});
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(r.body, "creado");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/x?y=1");
  EXPECT_EQ(requests[0].body, "nombre=Pe%C3%B1a%20%26%20C%C3%ADa&clave=a%2Bb%2Fc%3Dd");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(requests[0].header("Accept"), "text/plain");
}

TEST(HttpClient, GetAndJsonPost) {
  LocalHttpServer server;
  server.queue({404, "no", {}, 0});
  server.queue({200, "{}", {}, 0});
  HttpClient http;
  const auto got = http.get(server.baseUrl() + "/falta");
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.status, 404);
  const auto posted = http.postJson(server.baseUrl() + "/j", R"({"a":1})");
  ASSERT_TRUE(posted.ok);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[1].body, R"({"a":1})");
  EXPECT_EQ(requests[1].header("Content-Type"), "application/json; charset=utf-8");
}

// A redirect must not carry a request (and its credentials) elsewhere.
TEST(HttpClient, DoesNotFollowRedirectsUnlessAsked) {
  LocalHttpServer server;
  LocalHttpServer other;
  other.queue({200, "otro", {}, 0});
  server.queue({302, {}, {{"Location", (other.baseUrl() + "/robado").toUtf8()}}, 0});
  HttpClient http;
  const auto r = http.post(server.baseUrl() + "/api", "clave=secreta");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.status, 302);
  EXPECT_TRUE(other.requests().empty());

  server.queue({302, {}, {{"Location", (other.baseUrl() + "/sigue").toUtf8()}}, 0});
  http.followRedirects = true;
  const auto followed = http.get(server.baseUrl() + "/a");
  EXPECT_EQ(followed.status, 200);
  EXPECT_EQ(followed.body, "otro");
}

TEST(HttpClient, TransportFailuresAreNotAnswers) {
  HttpClient http;
  const auto refused = http.get(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
  EXPECT_FALSE(refused.ok);
  // The user reads why in Spanish, never libcurl's English text.
  EXPECT_EQ(refused.error,
            QStringLiteral("No se pudo conectar con el servidor: el servicio no responde en esa dirección."));

  const auto notHttp = http.get(QStringLiteral("file:///etc/hostname"));
  EXPECT_FALSE(notHttp.ok);
  EXPECT_TRUE(notHttp.body.isEmpty());
}

// The server would answer only after two minutes: a client that keeps its
// 100 ms limits gives up long before, one that falls back to its default
// limits (30 s and more) or none at all does not. The bound leaves a loaded
// machine 150 times the limit.
TEST(HttpClient, GivesUpAtTheTimeOut) {
  LocalHttpServer server;
  server.queue({200, "tarde", {}, 120000});
  HttpClient http;
  http.timeouts = {100, 100, 100, 100};
  QElapsedTimer clock;
  clock.start();
  const auto r = http.get(server.baseUrl() + "/lento");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("El servidor no respondió en el tiempo de espera."));
  EXPECT_TRUE(r.body.isEmpty());
  EXPECT_LT(clock.elapsed(), 15000);
}

// Answers without end. One past the size limit is refused, whether it says
// its length (200 MB) or runs on without one: the client takes at most the
// limit (the default when it sets none), lets the server get out little more
// than the system's buffers hold, and ends long before its time-outs. A
// trickle ends when the sum of the time-outs has passed.
TEST(HttpClient, AnAnswerWithoutEndIsCutOffBySizeOrTime) {
  const QString size = QStringLiteral("La respuesta del servidor supera el tamaño admitido.");
  const QString time = QStringLiteral("El servidor no respondió en el tiempo de espera.");
  const net::HttpTimeouts slow{1000, 1000, 1000, 12000};
  const struct {
    const char* what;
    int chunk, everyMs;
    qint64 declared;  // -1: none
    qint64 limit;     // 0: the default
    net::HttpTimeouts timeouts;
    QString error;
    qint64 leastMs;
  } cases[] = {
      {"200 MB said", 128 * 1024, 5, 200LL << 20, 0, slow, size, 0},
      {"endless", 128 * 1024, 5, -1, 0, slow, size, 0},
      {"endless, the caller's limit", 128 * 1024, 5, -1, 100000, slow, size, 0},
      {"a trickle", 50, 20, -1, 0, {100, 100, 100, 500}, time, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalHttpServer server;
    server.queue({.status = 200, .body = "{\"a\":\"", .headers = {}, .delayMs = 0, .streamChunk = c.chunk,
                  .streamEveryMs = c.everyMs, .declaredLength = c.declared});
    HttpClient http;
    if (c.limit > 0) http.maxBodyBytes = c.limit;
    http.timeouts = c.timeouts;
    QElapsedTimer clock;
    clock.start();
    const auto r = http.get(server.baseUrl() + "/sinfin");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_GE(clock.elapsed(), c.leastMs);
    EXPECT_LT(clock.elapsed(), 14000) << "a size or time limit ends it";
    EXPECT_LT(server.streamedBytes(), (c.limit > 0 ? c.limit : net::kMaximoRespuesta) + (32 << 20));
  }
}

TEST(HttpClient, TheWindowsKeepAnsweringWhileTheAnswerIsAwaited) {
  LocalHttpServer server;
  server.queue({200, "listo", {}, 500});
  QStringList avisos;
  ui::setBusyNotice({[&](const QString& titulo) { avisos << titulo; }, [&] { avisos << QStringLiteral("cerrado"); }});
  QWidget ventana;
  ventana.show();
  QApplication::setActiveWindow(&ventana);
  int vueltas = 0;
  bool ventanaRetenida = false;
  net::HttpResponse segunda;
  segunda.ok = true;
  QTimer reloj;
  HttpClient http;
  http.aviso = QStringLiteral("Consultando");
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    if (++vueltas != 1) return;
    ventanaRetenida = ui::BusyScope::busy(&ventana);
    // A request asked for while one is awaited is refused at once.
    segunda = http.get(server.baseUrl() + "/otra");
  });
  reloj.start(10);
  const auto r = http.get(server.baseUrl() + "/lento");
  ui::setBusyNotice({});
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.body, "listo");
  // The server holds its answer back; events went on meanwhile.
  EXPECT_GT(vueltas, 0);
  EXPECT_TRUE(ventanaRetenida);
  EXPECT_FALSE(segunda.ok);
  EXPECT_FALSE(segunda.error.isEmpty());
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Consultando"), QStringLiteral("cerrado")}));
  EXPECT_FALSE(ui::BusyScope::busy(&ventana));
}
