// One charge as the terminal payment window runs it, on the stand-in server:
// its states, its action log, retry, cancel and close.
#include "PruebaPoint.h"

#include "terminal/CobroPoint.h"
#include "terminal/widgets/frmPagoPoint.h"

#include "platform/interaction/MsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace terminal;

namespace {

const QByteArray kVisa3 = R"({"id":"123","status":"approved","paid_amount":"115.00",)"
                          R"("payment_method":{"type":"credit_card","id":"visa","installments":"3"}})";

class CobroPointTest : public pruebapoint::PruebaPoint {
 protected:
  CobroPointTest() { cliente.tiempos = {300, 300, 300, 400}; }

  static PedidoCobroPoint pedido() {
    PedidoCobroPoint p;
    p.importe = vb::Currency::fromInt(100);
    p.caja = QStringLiteral("1");
    p.referencia = QStringLiteral("VTA-1-20261216120000");
    p.codigoMedio = QStringLiteral("TJ1");
    p.tc = QStringLiteral("FC");
    p.idComprobante = QStringLiteral("000100001234B");
    return p;
  }
  // Prepared and activated: with the one reader of the settings the order goes out.
  void empezar() {
    cobro.PrepararCobro(pedido());
    cobro.Activar();
  }
  long cancelaciones() const {
    long n = 0;
    for (const auto& p : servidor->pedidos()) n += p.ruta.endsWith("/cancel");
    return n;
  }

  ClientePoint cliente;
  CobroPoint cobro{cliente};
};

TEST_P(CobroPointTest, AnApprovalAtTheTerminalEndsTheChargeWithItsData) {
  empezar();
  ASSERT_EQ(cobro.estado, EstadoCobro::Esperando);
  EXPECT_EQ(cobro.terminalId, QStringLiteral("T1"));
  EXPECT_EQ(cobro.ordenId, QStringLiteral("ORD1"));
  EXPECT_TRUE(cobro.temporizador);
  cobro.Sondear();
  EXPECT_EQ(cobro.estado, EstadoCobro::Esperando);
  EXPECT_TRUE(cobro.temporizador) << "pending: polled again";

  servidor->fijar(QStringLiteral("ORD1"), QStringLiteral("PROCESSED"), kVisa3);
  cobro.Sondear();
  EXPECT_EQ(cobro.estado, EstadoCobro::Aprobado);
  EXPECT_TRUE(cobro.terminado);
  EXPECT_FALSE(cobro.temporizador);
  const ResultadoCobroPoint r = cobro.Resultado();
  EXPECT_TRUE(r.aprobado);
  EXPECT_EQ(r.importeCobrado, vb::Currency::fromInt(115));
  EXPECT_EQ(r.cuotas, QStringLiteral("3"));
  EXPECT_EQ(r.tipoReal, QStringLiteral("Tarjeta"));
  EXPECT_EQ(r.pagoId, QStringLiteral("123"));
  EXPECT_EQ(r.observacion, QStringLiteral("Point|Tarjeta|VISA|Credito|3 cuotas|Term T1|Pago 123"));

  const QStringList log = acciones();
  ASSERT_EQ(log.size(), 3) << log.join(u'\n').toStdString();
  EXPECT_TRUE(log.filter(QStringLiteral("estado: iniciado")).value(0).endsWith(
      QStringLiteral("terminal: T1 medio origen: TJ1")));
  EXPECT_TRUE(log.filter(QStringLiteral("estado: en_curso")).value(0).endsWith(QStringLiteral("op: ORD1 terminal: T1")));
  EXPECT_TRUE(log.filter(QStringLiteral("estado: aprobado")).value(0).contains(
      QStringLiteral("pago: 123 tipo: Tarjeta marca: VISA creddeb: Credito cuotas: 3 detalle: Pago aprobado.")));
  for (const QString& linea : log) EXPECT_FALSE(linea.contains(pruebapoint::kToken));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000100001234B' "
                                 "AND TC = 'FC' AND TIPO_ACCION = 'A'")),
            QStringLiteral("3"));
}

TEST_P(CobroPointTest, RefusedOrFailedChargesAreToldAndLogged) {
  // A processed order whose payment was refused.
  empezar();
  servidor->fijar(QStringLiteral("ORD1"), QStringLiteral("processed"), R"({"id":"9","status":"rejected"})");
  cobro.Sondear();
  EXPECT_EQ(cobro.estado, EstadoCobro::Rechazado);
  EXPECT_FALSE(cobro.Resultado().aprobado);
  EXPECT_FALSE(cobro.terminado);

  // Three failed polls in a row are logged once; after a good one, again.
  empezar();
  for (int i = 0; i < 3; ++i) servidor->forzar({500, "{}"});
  for (int i = 0; i < 3; ++i) cobro.Sondear();
  EXPECT_TRUE(cobro.temporizador);
  cobro.Sondear();
  servidor->forzar({500, "{}"});
  cobro.Sondear();
  EXPECT_EQ(acciones().filter(QStringLiteral("estado: error_consulta")).size(), 2);
  EXPECT_EQ(cobro.estado, EstadoCobro::Esperando);

  // No readers for the cash box.
  ajuste(QStringLiteral("Point_Lectores_Caja_1"), QStringLiteral(""));
  empezar();
  EXPECT_EQ(cobro.estado, EstadoCobro::SinLectores);
  EXPECT_EQ(acciones().filter(QStringLiteral("No hay lectores configurados para la caja 1.")).size(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER'")), QStringLiteral("4"));

  // Several readers: one must be chosen.
  ajuste(QStringLiteral("Point_Lectores_Caja_1"), QStringLiteral("T1, ,T2,"));
  empezar();
  EXPECT_EQ(cobro.estado, EstadoCobro::EligiendoLector);
  EXPECT_EQ(cobro.lectores, QStringList({QStringLiteral("T1"), QStringLiteral("T2")}));
  cobro.Cobrar(-1);
  EXPECT_EQ(ui::Script::prompts().value(0), QStringLiteral("Seleccione un lector."));
  cobro.Cobrar(1);
  EXPECT_EQ(servidor->ordenes().back().terminal, QStringLiteral("T2"));

  // A creation that fails: state 6 with its own text.
  ajuste(QStringLiteral("Point_Lectores_Caja_1"), QStringLiteral("T1"));
  servidor->forzar({503, "{}"});
  empezar();
  EXPECT_EQ(cobro.estado, EstadoCobro::Error);
  EXPECT_EQ(cobro.textoEstado, QStringLiteral("No se pudo iniciar el cobro."));
  EXPECT_EQ(acciones().filter(QStringLiteral("detalle: Mercado Pago devolvio HTTP 503 al iniciar el cobro.")).size(), 1);
}

TEST_P(CobroPointTest, ARetryReadsTheEarlierOrderBeforeChargingAgain) {
  // Cancelled at the terminal: the retry reads it and makes a new order.
  empezar();
  servidor->fijar(QStringLiteral("ORD1"), QStringLiteral("canceled"));
  cobro.Sondear();
  ASSERT_EQ(cobro.estado, EstadoCobro::Cancelado);
  cobro.Reintentar();
  EXPECT_EQ(cobro.ordenId, QStringLiteral("ORD2"));
  EXPECT_EQ(servidor->ordenes().size(), 2u);

  // Approved meanwhile: the retry takes the approval and charges nothing more.
  servidor->fijar(QStringLiteral("ORD2"), QStringLiteral("failed"));
  cobro.Sondear();
  ASSERT_EQ(cobro.estado, EstadoCobro::Rechazado);
  servidor->fijar(QStringLiteral("ORD2"), QStringLiteral("processed"), kVisa3);
  cobro.Reintentar();
  EXPECT_TRUE(cobro.Resultado().aprobado);
  EXPECT_EQ(servidor->ordenes().size(), 2u);

  // A creation whose answer was lost, retried, makes one order.
  servidor->demorar(1500);
  empezar();
  ASSERT_EQ(cobro.estado, EstadoCobro::Error);
  EXPECT_EQ(servidor->ordenes().size(), 3u);
  cobro.Reintentar();
  EXPECT_EQ(cobro.ordenId, QStringLiteral("ORD3"));
  EXPECT_EQ(cobro.estado, EstadoCobro::Esperando);
  EXPECT_EQ(servidor->ordenes().size(), 3u);
}

TEST_P(CobroPointTest, LeavingThePendingChargeCancelsItOnceAndNeverLosesAnApproval) {
  // Closed while pending: one cancel, nothing approved.
  empezar();
  cobro.Cerrar();
  cobro.Cerrar();
  EXPECT_EQ(cancelaciones(), 1);
  EXPECT_FALSE(cobro.Resultado().aprobado);
  EXPECT_EQ(servidor->ordenes().at(0).estado, QStringLiteral("canceled"));
  EXPECT_EQ(acciones().filter(QStringLiteral("Usuario cerro la ventana. Se cancela la espera.")).size(), 1);

  // Closed in the rejected state: no cancel.
  empezar();
  servidor->fijar(QStringLiteral("ORD2"), QStringLiteral("rejected"));
  cobro.Sondear();
  cobro.Cerrar();
  EXPECT_EQ(cancelaciones(), 1);

  // The customer paid just before the close: the cancel is refused, the
  // order is read and its approval is the result.
  empezar();
  servidor->fijar(QStringLiteral("ORD3"), QStringLiteral("processed"), kVisa3);
  cobro.Cerrar();
  EXPECT_EQ(cancelaciones(), 2);
  EXPECT_TRUE(cobro.Resultado().aprobado);
  EXPECT_EQ(cobro.Resultado().importeCobrado, vb::Currency::fromInt(115));

  // Cancelled after a creation whose answer was lost: its order is asked for
  // again with the same key and cancelled, not left waiting at the terminal.
  servidor->demorar(1500);
  empezar();
  ASSERT_EQ(cobro.estado, EstadoCobro::Error);
  ASSERT_EQ(servidor->ordenes().size(), 4u);
  cobro.Cancelar();
  EXPECT_EQ(servidor->ordenes().size(), 4u);
  EXPECT_EQ(servidor->ordenes().back().estado, QStringLiteral("canceled"));
  EXPECT_EQ(cancelaciones(), 3);
  EXPECT_FALSE(cobro.Resultado().aprobado);
}

// A read cut short inside the paid amount is no answer: the charge of 100 is
// not approved at 10; the next whole read approves it at 100.
TEST_P(CobroPointTest, AReadCutShortIsNeverTheCharge) {
  empezar();
  const QByteArray entera = R"({"id":"ORD1","status":"processed","transactions":{"payments":[)"
                            R"({"id":"P1","status":"approved","paid_amount":"100.00"}]}})";
  servidor->forzar({200, entera.left(entera.indexOf("100.00") + 2)});
  cobro.Sondear();
  EXPECT_FALSE(cobro.Resultado().aprobado);
  EXPECT_EQ(cobro.estado, EstadoCobro::Esperando);
  EXPECT_TRUE(cobro.temporizador) << "polled again";
  EXPECT_EQ(acciones().filter(QStringLiteral("detalle: Respuesta invalida al consultar el estado.")).size(), 1);
  servidor->forzar({200, entera});
  cobro.Sondear();
  EXPECT_TRUE(cobro.Resultado().aprobado);
  EXPECT_EQ(cobro.Resultado().importeCobrado, vb::Currency::fromInt(100));
}

// The customer pays while the cancel goes out: the platform accepts the
// cancel and answers with the order processed. That approval is the result,
// read from the cancel's answer (the stand-in's own order is still pending
// there) or, when that answer cannot be read, from the order.
TEST_P(CobroPointTest, ACancelAnsweredWithAnApprovalKeepsThePayment) {
  const QByteArray procesada = R"({"id":"ORDX","status":"processed","transactions":{"payments":[)" + kVisa3 + "]}}";
  const struct {
    const char* que;
    QByteArray respuesta;  // the cancel's answer, status 200
    bool ordenAprobada;    // the order as a read finds it
    bool aprobado;
    long lecturas;  // reads of the order after the cancel
  } casos[] = {
      {"approved in the answer", procesada, false, true, 0},
      {"answer cut short, order approved", procesada.left(procesada.size() / 2), true, true, 1},
      {"answer pending, order approved", R"({"id":"ORDX","status":"at_terminal"})", true, true, 1},
      {"cancelled", R"({"id":"ORDX","status":"canceled"})", false, false, 0},
  };
  for (const bool cerrando : {true, false}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.que) + (cerrando ? " (close box)" : " (cancel)"));
      empezar();
      ASSERT_TRUE(cobro.esperando);
      if (c.ordenAprobada) servidor->fijar(cobro.ordenId, QStringLiteral("processed"), kVisa3);
      servidor->forzar({200, c.respuesta});
      const auto lecturas = [&] {
        long n = 0;
        for (const auto& p : servidor->pedidos()) n += p.metodo == "GET";
        return n;
      };
      const long antes = lecturas();
      const long cancelacionesAntes = cancelaciones();
      cerrando ? cobro.Cerrar() : cobro.Cancelar();
      EXPECT_EQ(cancelaciones(), cancelacionesAntes + 1);
      EXPECT_EQ(lecturas() - antes, c.lecturas);
      const ResultadoCobroPoint r = cobro.Resultado();
      EXPECT_EQ(r.aprobado, c.aprobado);
      if (c.aprobado) {
        EXPECT_EQ(r.importeCobrado, vb::Currency::fromInt(115));
      }
      EXPECT_EQ(r.pagoId, c.aprobado ? QStringLiteral("123") : QString());
      EXPECT_EQ(cobro.estado == EstadoCobro::Aprobado, c.aprobado);
    }
  }
  EXPECT_EQ(acciones().filter(QStringLiteral("estado: aprobado")).size(), 6);
}

TEST_P(CobroPointTest, TheWindowShowsTheChargeAndItsCloseBoxCancelsOnce) {
  frmPagoPoint ventana;
  ventana.cliente.tiempos = cliente.tiempos;
  ventana.PrepararCobro(pedido());
  ventana.show();
  ventana.Form_Activate();
  EXPECT_EQ(ventana.lblImporte->text(), QStringLiteral("$ ") + ventana.modelo.ImporteTexto());
  EXPECT_EQ(ventana.lblTerminal->text(), QStringLiteral("Terminal: T1"));
  EXPECT_TRUE(ventana.tmrEstado->isActive());
  EXPECT_EQ(ventana.tmrEstado->interval(), 3000);
  EXPECT_FALSE(ventana.cmdCancelar->isEnabled());
  ventana.Form_Activate();
  EXPECT_EQ(servidor->ordenes().size(), 1u) << "a later activation starts nothing";
  ventana.close();
  EXPECT_FALSE(ventana.isVisible());
  EXPECT_EQ(cancelaciones(), 1);
  EXPECT_FALSE(ventana.Aprobado());

  // Approved at the next poll: the window hides itself with the result.
  frmPagoPoint otra;
  otra.cliente.tiempos = cliente.tiempos;
  otra.PrepararCobro(pedido());
  otra.show();
  otra.Form_Activate();
  servidor->fijar(QStringLiteral("ORD2"), QStringLiteral("processed"), kVisa3);
  otra.tmrEstado_Timer();
  EXPECT_FALSE(otra.isVisible());
  EXPECT_EQ(otra.lblTitulo->text(), QStringLiteral("Pago aprobado"));
  EXPECT_TRUE(otra.Aprobado());
  EXPECT_EQ(cancelaciones(), 1);
}

// Shown modally for real: the window starts the charge, polls every 3 s and
// ends when the terminal approves.
TEST_P(CobroPointTest, TheModalWindowPollsUntilTheTerminalApproves) {
  ui::Script::disable();
  QObject prueba;  // the timers end with the test
  QTimer::singleShot(500, &prueba, [&] {
    servidor->fijar(QStringLiteral("ORD1"), QStringLiteral("processed"), kVisa3);
  });
  // Should the window never end by itself, the test fails instead of waiting.
  QTimer::singleShot(15000, &prueba, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* ventana = qobject_cast<frmPagoPoint*>(w)) ventana->close();
  });
  QElapsedTimer reloj;
  reloj.start();
  const ResultadoCobroPoint r = CobrarConPoint(pedido());
  EXPECT_GE(reloj.elapsed(), 2500) << "the poll waits for its 3 s (a coarse timer may run 5% early)";
  EXPECT_TRUE(r.aprobado);
  EXPECT_EQ(r.importeCobrado, vb::Currency::fromInt(115));
  EXPECT_EQ(servidor->ordenes().size(), 1u);
  long lecturas = 0;
  for (const auto& p : servidor->pedidos()) lecturas += p.metodo == "GET";
  EXPECT_EQ(lecturas, 1) << "one poll, 3 s after the order";
}

INSTANTIATE_TEST_SUITE_P(Motores, CobroPointTest, KT_MOTORES);

}  // namespace
