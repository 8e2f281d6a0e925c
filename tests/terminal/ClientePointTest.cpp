// The orders client against the stand-in server: what it sends, what it
// reads back, and how each failure is told.
#include "PruebaPoint.h"

#include "terminal/ClientePoint.h"
#include "terminal/ModPagoPoint.h"

#include "platform/net/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <functional>

#include "platform/interaction/MsgBox.h"

using namespace terminal;

namespace {

class ClientePointTest : public pruebapoint::PruebaPoint {
 protected:
  ClientePointTest() { cliente.tiempos = {300, 300, 300, 400}; }
  ClientePoint cliente;
};

TEST_P(ClientePointTest, TerminalCodesNeedTheTokenAndTheList) {
  for (const char* codigo : {"TJ1", " tj2 ", "TJ2"}) EXPECT_TRUE(EsMedioPagoPoint(QString::fromLatin1(codigo))) << codigo;
  for (const char* codigo : {"TJ", "", "J1"}) EXPECT_FALSE(EsMedioPagoPoint(QString::fromLatin1(codigo))) << codigo;
  ajuste(QStringLiteral("Point_Token"), QStringLiteral("  "));
  EXPECT_FALSE(TokenPointConfigurado());
  EXPECT_FALSE(EsMedioPagoPoint(QStringLiteral("TJ1")));
}

TEST_P(ClientePointTest, AnOrderIsCreatedReadAndCancelled) {
  const InicioCobroPoint inicio = cliente.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("100.00"),
                                                            QStringLiteral("VTA-1-20261216"));
  ASSERT_TRUE(inicio.ok) << inicio.error.toStdString();
  EXPECT_EQ(inicio.ordenId, QStringLiteral("ORD1"));
  EXPECT_EQ(inicio.estadoOrden, QStringLiteral("created"));
  const ServidorPedidos::Pedido alta = servidor->pedidos().at(0);
  EXPECT_EQ(alta.ruta, "/v1/orders");
  EXPECT_EQ(alta.cabecera("Authorization"), "Bearer " + pruebapoint::kToken.toUtf8());
  EXPECT_EQ(alta.cabecera("Content-Type"), "application/json");
  EXPECT_EQ(alta.cabecera("Accept"), "application/json");
  EXPECT_EQ(alta.cabecera("X-Idempotency-Key").size(), 24);
  EXPECT_EQ(servidor->ordenes().at(0).importe, QStringLiteral("100.00"));
  EXPECT_EQ(servidor->ordenes().at(0).terminal, QStringLiteral("T1"));

  // Pending, then processed with a payment: the paid amount wins over the amount.
  ConsultaCobroPoint c = cliente.ConsultarCobroPoint(QStringLiteral(" ORD1 "));
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(ClasificarEstadoPoint(c.estadoOrden), ClaseEstadoPoint::Pendiente);
  EXPECT_EQ(c.pagoId, QString());
  EXPECT_EQ(c.importePagado, vb::Currency());
  servidor->fijar(QStringLiteral("ORD1"), QStringLiteral("processed"),
                  R"({"id":"PAY9","status":"approved","amount":"100.00","paid_amount":115.5,)"
                  R"("payment_method":{"type":"credit_card","id":"visa","installments":3}})");
  c = cliente.ConsultarCobroPoint(QStringLiteral("ORD1"));
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(ClasificarEstadoPoint(c.estadoOrden), ClaseEstadoPoint::Aprobado);
  EXPECT_EQ(c.pagoId, QStringLiteral("PAY9"));
  EXPECT_EQ(c.estadoPago, QStringLiteral("approved"));
  EXPECT_EQ(c.tipoMedio, QStringLiteral("credit_card"));
  EXPECT_EQ(c.medioId, QStringLiteral("visa"));
  EXPECT_EQ(c.cuotas, QStringLiteral("3"));
  EXPECT_EQ(c.importePagado, vb::Currency::fromRaw(1155000));
  servidor->fijar(QStringLiteral("ORD1"), QStringLiteral("processed"), R"({"id":"PAY9","amount":"100.25"})");
  EXPECT_EQ(cliente.ConsultarCobroPoint(QStringLiteral("ORD1")).importePagado, vb::Currency::fromRaw(1002500));

  // A processed order cannot be cancelled; a pending one can.
  EXPECT_FALSE(cliente.CancelarCobroPoint(QStringLiteral("ORD1")));
  ASSERT_TRUE(cliente.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("5.00"), QStringLiteral("R2")).ok);
  EXPECT_TRUE(cliente.CancelarCobroPoint(QStringLiteral("ORD2")));
  EXPECT_EQ(servidor->ordenes().at(1).estado, QStringLiteral("canceled"));
  EXPECT_FALSE(cliente.CancelarCobroPoint(QStringLiteral("  ")));
  const auto pedidos = servidor->pedidos();
  EXPECT_EQ(pedidos.back().ruta, "/v1/orders/ORD2/cancel");
  // An id from the answer stays one segment of the path.
  EXPECT_FALSE(cliente.CancelarCobroPoint(QStringLiteral("../ORD2?x=1")));
  EXPECT_EQ(servidor->pedidos().back().ruta, "/v1/orders/..%2FORD2%3Fx%3D1/cancel");
  EXPECT_EQ(servidor->ordenes().size(), 2);
  EXPECT_NE(pedidos.back().cabecera("X-Idempotency-Key"), pedidos.at(0).cabecera("X-Idempotency-Key"));
  EXPECT_EQ(pedidos.at(1).cabecera("Content-Type"), QByteArray()) << "a read sends no body type";
}

TEST_P(ClientePointTest, EachFailureIsToldWithItsText) {
  QTcpServer cerrado;
  cerrado.listen(QHostAddress::LocalHost, 0);
  const QString puertoCerrado = QStringLiteral("http://127.0.0.1:%1").arg(cerrado.serverPort());
  cerrado.close();
  const QString base = servidor->direccion();
  const QString comunicacion = QStringLiteral("Error de comunicacion con Mercado Pago: ");
  struct Caso {
    const char* que;
    std::function<void()> preparar;
    QString alta;      // the creation's error (a prefix for transport errors)
    QString consulta;  // the read's error
  };
  const std::vector<Caso> casos = {
      {"4xx", [&] { servidor->forzar({400, "{}"}); servidor->forzar({404, "{}"}); },
       QStringLiteral("Mercado Pago devolvio HTTP 400 al iniciar el cobro."),
       QStringLiteral("Mercado Pago devolvio HTTP 404 al consultar el estado.")},
      {"no JSON", [&] { servidor->forzar({200, "<html>ok</html>"}); servidor->forzar({200, "Bad Gateway"}); },
       QStringLiteral("Respuesta invalida al iniciar el cobro."),
       QStringLiteral("Respuesta invalida al consultar el estado.")},
      // Cut short with the status of a success: what came is not read as the answer.
      {"cut short",
       [&] {
         servidor->forzar({201, R"({"id": "ORD1", "status": )"});
         servidor->forzar({200, R"({"id":"ORD1","status":"processed","transactions":{"payments":[)"
                                R"({"id":"P1","status":"approved","paid_amount":"10)"});
       },
       QStringLiteral("Respuesta invalida al iniciar el cobro."),
       QStringLiteral("Respuesta invalida al consultar el estado.")},
      {"not whole JSON",
       [&] {
         servidor->forzar({201, R"({"id":"ORD1","status":"created"} {"id":"ORD2"})"});
         servidor->forzar({200, R"({'id':'ORD1','status':'processed'})"});
       },
       QStringLiteral("Respuesta invalida al iniciar el cobro."),
       QStringLiteral("Respuesta invalida al consultar el estado.")},
      {"an array", [&] { servidor->forzar({201, "[{\"id\":\"X\"}]"}); servidor->forzar({200, "[]"}); },
       QStringLiteral("Respuesta invalida al iniciar el cobro."),
       QStringLiteral("Respuesta invalida al consultar el estado.")},
      {"no id", [&] { servidor->forzar({201, "{\"status\":\"created\"}"}); servidor->forzar({200, "{}"}); },
       QStringLiteral("No se recibio identificador de operacion."), QString()},
      {"slow answer", [&] { servidor->demorar(1500, 2); }, comunicacion, comunicacion},
      {"closed port", [&] { ajuste(QStringLiteral("Point_Url_Api"), puertoCerrado); }, comunicacion, comunicacion},
      {"no token", [&] { ajuste(QStringLiteral("Point_Token"), QString()); },
       QStringLiteral("No hay Access Token de Mercado Pago configurado."),
       QStringLiteral("No hay Access Token de Mercado Pago configurado.")},
      {"no address", [&] { ajuste(QStringLiteral("Point_Url_Api"), QStringLiteral(" ")); },
       QStringLiteral("Mercado Pago Point: no disponible"), QStringLiteral("Mercado Pago Point: no disponible")},
      // Plain http carries the token only to this machine's own address.
      {"plain http elsewhere",
       [&] {
         ajuste(QStringLiteral("Point_Url_Api"),
                QStringLiteral("http://127.0.0.2:%1").arg(servidor->direccion().section(u':', -1)));
       },
       QStringLiteral("Mercado Pago Point: no disponible"), QStringLiteral("Mercado Pago Point: no disponible")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ajuste(QStringLiteral("Point_Token"), pruebapoint::kToken);
    ajuste(QStringLiteral("Point_Url_Api"), base);
    c.preparar();
    ClientePoint nuevo;
    nuevo.tiempos = cliente.tiempos;
    const InicioCobroPoint inicio = nuevo.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("1.00"), QStringLiteral("R"));
    EXPECT_FALSE(inicio.ok);
    EXPECT_TRUE(inicio.error.startsWith(c.alta)) << inicio.error.toStdString();
    const ConsultaCobroPoint consulta = nuevo.ConsultarCobroPoint(QStringLiteral("ORD1"));
    if (c.consulta.isEmpty()) {
      EXPECT_TRUE(consulta.ok) << "an order without payments is read";
      EXPECT_EQ(consulta.importePagado, vb::Currency());
    } else {
      EXPECT_FALSE(consulta.ok);
      EXPECT_TRUE(consulta.error.startsWith(c.consulta)) << consulta.error.toStdString();
    }
    EXPECT_FALSE(inicio.error.contains(pruebapoint::kToken));
    EXPECT_FALSE(consulta.error.contains(pruebapoint::kToken));
  }
  EXPECT_EQ(ui::Script::prompts().count(
                QStringLiteral("Por favor, configure su cuenta de mercado pago, desde configuracion de sistema")),
            1)
      << "a read without a token asks for the account";
}

TEST_P(ClientePointTest, ACreationThatGotNoAnswerIsSentAgainWithItsKey) {
  servidor->demorar(1500);
  const InicioCobroPoint perdida =
      cliente.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("100.00"), QStringLiteral("VTA-1"));
  EXPECT_FALSE(perdida.ok);
  ASSERT_EQ(servidor->ordenes().size(), 1u) << "the order was made, its answer lost";

  const InicioCobroPoint otra = cliente.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("100.00"), QStringLiteral("VTA-1"));
  ASSERT_TRUE(otra.ok) << otra.error.toStdString();
  EXPECT_EQ(otra.ordenId, QStringLiteral("ORD1"));
  EXPECT_EQ(servidor->ordenes().size(), 1u);
  const auto pedidos = servidor->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].cabecera("X-Idempotency-Key"), pedidos[1].cabecera("X-Idempotency-Key"));

  // Answered, the key is spent: another charge is another order.
  EXPECT_EQ(cliente.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("100.00"), QStringLiteral("VTA-1")).ordenId,
            QStringLiteral("ORD2"));
}

// Hostile answers with no end: the client takes no more than its size limit
// and waits no longer than its time-outs, and tells either as a failure of
// the link; the server gets out little more than the system's buffers hold.
TEST_P(ClientePointTest, AnswersWithoutEndAreCutOff) {
  LocalHttpServer hostil;
  ajuste(QStringLiteral("Point_Url_Api"), hostil.baseUrl());
  const QString comunicacion = QStringLiteral("Error de comunicacion con Mercado Pago: ");
  const QString tamanio = comunicacion + QStringLiteral("La respuesta del servidor supera el tamaño admitido.");
  const QString tiempo = comunicacion + QStringLiteral("El servidor no respondió en el tiempo de espera.");
  const auto sinFin = [](int trozo, int cadaMs, qint64 declarada) {
    return LocalHttpServer::Reply{.status = 200, .body = R"({"id":"ORD1","status":")", .headers = {}, .delayMs = 0,
                                  .streamChunk = trozo, .streamEveryMs = cadaMs, .declaredLength = declarada};
  };
  // Answered fast: ended by the size long before 13 s of time-outs; a
  // trickle: ended by 1.3 s of them.
  hostil.queue(sinFin(64 * 1024, 2, 200LL << 20));
  hostil.queue(sinFin(64 * 1024, 2, -1));
  hostil.queue(sinFin(20, 20, -1));
  QElapsedTimer reloj;
  reloj.start();
  cliente.tiempos = {1000, 1000, 1000, 10000};
  const InicioCobroPoint inicio = cliente.IniciarCobroPoint(QStringLiteral("T1"), QStringLiteral("1.00"), QStringLiteral("R"));
  EXPECT_EQ(inicio.error, tamanio);
  const ConsultaCobroPoint grande = cliente.ConsultarCobroPoint(QStringLiteral("ORD1"));
  EXPECT_EQ(grande.error, tamanio);
  EXPECT_LT(hostil.streamedBytes(), 2 * net::kMaximoRespuesta + (64 << 20));
  EXPECT_LT(reloj.elapsed(), 13000) << "ended by the size";
  cliente.tiempos = {300, 300, 300, 400};
  const ConsultaCobroPoint lenta = cliente.ConsultarCobroPoint(QStringLiteral("ORD1"));
  EXPECT_FALSE(lenta.ok);
  EXPECT_EQ(lenta.error, tiempo);
  EXPECT_LT(reloj.elapsed(), 30000);
}

INSTANTIATE_TEST_SUITE_P(Motores, ClientePointTest, KT_MOTORES);

}  // namespace
