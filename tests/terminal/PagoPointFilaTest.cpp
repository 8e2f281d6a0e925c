// A payment row charged on the terminal: what the row holds afterwards,
// alone and through the payment cells' services.
#include "PruebaPoint.h"

#include "terminal/CobroPoint.h"
#include "terminal/PagoPointFila.h"
#include "terminal/ServiciosPagoPoint.h"
#include "terminal/widgets/frmPagoPoint.h"

#include "data/DB_Dll.h"
#include "payments/DatosCuentasPago.h"
#include "payments/ReglasPago.h"
#include "platform/interaction/MsgBox.h"
#include "sales/EdicionComprobante.h"

using namespace terminal;

namespace {

class PagoPointFilaTest : public pruebapoint::PruebaPoint {};

pagos::FilaMedioPago fila(const char* importe, const char* notas = "", int cuotas = 0, const char* socio = "") {
  pagos::FilaMedioPago f;
  f.Cpte = QStringLiteral(" TJ1 ");
  f.Importe = *vb::Currency::parse(QString::fromLatin1(importe));
  f.Notas = QString::fromLatin1(notas);
  f.CantCuotas = cuotas;
  // As a card reader typed it: the charge masks it.
  f.SocioNro = QString::fromLatin1(socio);
  return f;
}

TEST_P(PagoPointFilaTest, TheRowTakesTheChargedAmountAndItsSurcharge) {
  struct Caso {
    const char* que;
    pagos::FilaMedioPago fila;
    const char* cobrado;  // "" : the platform reported no amount
    const char* cuotasCobro;
    const char *importe, *recargo, *observaciones;
    int cuotas;
    const char* socio;
  };
  const std::vector<Caso> casos = {
      {"surcharge", fila("100"), "115", "6", "115", "15", "", 6, "1"},
      {"same amount", fila("100", "cliente"), "100.00", "1", "100", "0", "cliente | Point|QR|Term T1", 1, "1"},
      {"no amount reported", fila("100", "1"), "", "1", "100", "0", "Point|QR|Term T1", 1, "1"},
      {"instalments kept", fila("100.5", "", 3, "4509 9535 6623 3704"), "100.5", "6", "100.5", "0",
       "Point|QR|Term T1", 3, "****3704"},
      {"paid less", fila("100"), "90", "", "90", "0", "Point|QR|Term T1", 1, "1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    PedidoCobroPoint visto;
    const CobroFilaPoint r = ProcesarPagoPointFila(c.fila, QStringLiteral(" 1 "), QStringLiteral("FC"), QStringLiteral("0"),
                                                   [&](const PedidoCobroPoint& p) {
                                                     visto = p;
                                                     ResultadoCobroPoint res;
                                                     res.aprobado = true;
                                                     res.importeCobrado = vb::Currency::parse(QString::fromLatin1(c.cobrado))
                                                                              .value_or(vb::Currency());
                                                     res.cuotas = QString::fromLatin1(c.cuotasCobro);
                                                     res.observacion = QStringLiteral("Point|QR|Term T1");
                                                     return res;
                                                   });
    EXPECT_TRUE(r.aprobado);
    EXPECT_EQ(visto.importe, c.fila.Importe);
    EXPECT_EQ(visto.codigoMedio, QStringLiteral("TJ1"));
    EXPECT_TRUE(visto.referencia.startsWith(QStringLiteral("VTA-1-"))) << visto.referencia.toStdString();
    EXPECT_EQ(r.importe.toString(), QString::fromLatin1(c.importe));
    EXPECT_EQ(r.recargo.toString(), QString::fromLatin1(c.recargo));
    EXPECT_EQ(r.observaciones, QString::fromLatin1(c.observaciones));
    EXPECT_EQ(r.cuotas, c.cuotas);
    EXPECT_EQ(r.socioNro, QString::fromLatin1(c.socio));
    EXPECT_EQ(r.cuponNro, QStringLiteral("1"));
    EXPECT_EQ(r.autorizacion, QStringLiteral("1"));
  }
}

TEST_P(PagoPointFilaTest, NothingIsChargedWithoutAnAmountOrATerminal) {
  int cobros = 0;
  const CobradorPoint cobrar = [&](const PedidoCobroPoint&) {
    ++cobros;
    return ResultadoCobroPoint{};
  };
  EXPECT_FALSE(ProcesarPagoPointFila(fila("0"), QStringLiteral("1"), {}, {}, cobrar).aprobado);
  ajuste(QStringLiteral("Point_Url_Api"), QString());
  EXPECT_FALSE(ProcesarPagoPointFila(fila("10"), QStringLiteral("1"), {}, {}, cobrar).aprobado);
  EXPECT_EQ(cobros, 0);
  EXPECT_EQ(ui::Script::prompts(),
            QStringList({QStringLiteral("El importe del medio Mercado Pago Point debe ser mayor a cero."),
                         QStringLiteral("Mercado Pago Point: no disponible")}));
  EXPECT_TRUE(servidor->pedidos().empty());
  EXPECT_EQ(IdComprobantePoint(QStringLiteral("0001"), QStringLiteral(" 00001234 "), QStringLiteral("B")),
            QStringLiteral("000100001234B"));
  EXPECT_EQ(IdComprobantePoint({}, QStringLiteral(" "), {}), QStringLiteral("0"));
}

// The payment cell of a terminal row, charged through the terminal payment
// window shown modally, the terminal answering through the stand-in.
TEST_P(PagoPointFilaTest, ATerminalRowOfTheGridIsChargedThroughTheCellCheck) {
  pagos::FilasPago filas(1);
  filas[0].Cpte = QStringLiteral("tj1");
  filas[0].SocioNro = QStringLiteral("4509953566233704");
  ServiciosPagoPoint servicios(CobrarConPoint, [&] { return &filas[0]; });
  DatosCuentasPago datos(db().gCnn());
  ReglasPago reglas(datos, false, &servicios);

  // The cashier closes the window while the terminal waits: one cancel, the row stays.
  ui::Script::onModal([](QWidget* w) { qobject_cast<frmPagoPoint*>(w)->Form_Activate(); });
  ResultadoCampo r = reglas.CampoValida(QStringLiteral("MP_IMPORTE"), QStringLiteral("100"), filas, 0);
  EXPECT_EQ(r.mensaje, QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado."));
  EXPECT_EQ(servidor->ordenes().at(0).estado, QStringLiteral("canceled"));
  EXPECT_EQ(filas[0].Notas, QString());
  EXPECT_FALSE(filas[0].Recargo);
  EXPECT_EQ(filas[0].SocioNro, QStringLiteral("4509953566233704"));

  // Approved at 115 on a row of 100.
  aprobarAlMostrar(R"({"id":"77","status":"processed","total_paid_amount":115,)"
                   R"("payment_method":{"type":"debit_card","id":"maestro"}})");
  r = reglas.CampoValida(QStringLiteral("MP_IMPORTE"), QStringLiteral("100"), filas, 0);
  EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
  EXPECT_EQ(filas[0].Importe, vb::Currency::fromInt(115));
  EXPECT_EQ(filas[0].Recargo, vb::Currency::fromInt(15));
  EXPECT_EQ(filas[0].Notas, QString());
  EXPECT_EQ(filas[0].SocioNro, QStringLiteral("****3704"));
  EXPECT_EQ(filas[0].CantCuotas, 1);
  ASSERT_EQ(servidor->ordenes().size(), 2u);
  EXPECT_EQ(servidor->ordenes().at(1).importe, QStringLiteral("100.00"));
  long cancelaciones = 0;
  for (const auto& p : servidor->pedidos()) cancelaciones += p.ruta.endsWith("/cancel");
  EXPECT_EQ(cancelaciones, 1);

  // A code that is not a terminal code is not charged.
  EXPECT_FALSE(servicios.EsMedioPagoPoint(QStringLiteral("TJ")));
}

// The voucher the charge belongs to is the session's: its header's branch,
// number and letter, "0" while they are blank; its type is the totals
// window's at the time of the charge. The action log keeps both.
TEST_P(PagoPointFilaTest, TheChargeNamesTheVoucherOfTheSalesEntryBoxes) {
  struct Caso {
    const char *sucursal, *numero, *letra, *id;
  };
  const Caso casos[] = {{"0001", "00001234", "B", "000100001234B"}, {"", " ", "", "0"}};
  QString tipo = QStringLiteral("FC");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    EdicionComprobante entrada;
    entrada.setTextoCabecera(QStringLiteral("SUCURSAL"), QString::fromLatin1(c.sucursal));
    entrada.setTextoCabecera(QStringLiteral("numero"), QString::fromLatin1(c.numero));
    entrada.setTextoCabecera(QStringLiteral("Letra"), QString::fromLatin1(c.letra));
    ejecutar(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
    PedidoCobroPoint visto;
    pagos::FilaMedioPago fila;
    fila.Cpte = QStringLiteral("TJ1");
    fila.Importe = vb::Currency::fromInt(100);
    ServiciosPagoPoint servicios(
        [&](const PedidoCobroPoint& p) {
          visto = p;
          return CobrarConPoint(p);
        },
        [&] { return &fila; });
    servicios.tipoComprobante = [&] { return tipo; };
    servicios.idComprobante = [&] { return IdComprobantePoint(entrada.cabecera.sucursal, entrada.cabecera.numero, entrada.cabecera.letra); };
    aprobarAlMostrar(R"({"id":"78","status":"processed","total_paid_amount":100,)"
                     R"("payment_method":{"type":"debit_card","id":"maestro"}})");
    EXPECT_TRUE(servicios.ProcesarPagoPointFila());
    EXPECT_EQ(visto.idComprobante, QString::fromLatin1(c.id));
    EXPECT_EQ(visto.tc, tipo);
    // Every line of the charge: the start, the order, the approval.
    EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_CPTEACCIONES")),
              QStringList{QString::fromLatin1(c.id)});
    EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT TC FROM V_MV_CPTEACCIONES")), QStringList{tipo});
  }
}

// Which codes go to the terminal is read once for the window: a setting
// changed meanwhile counts from the next window on.
TEST_P(PagoPointFilaTest, TheTerminalCodesAreReadOncePerWindow) {
  const auto ninguna = [](const PedidoCobroPoint&) { return ResultadoCobroPoint{}; };
  ServiciosPagoPoint ventana(ninguna, []() -> pagos::FilaMedioPago* { return nullptr; });
  EXPECT_TRUE(ventana.EsMedioPagoPoint(QStringLiteral("TJ1")));
  ajuste(QStringLiteral("Point_Medios_Pago"), QStringLiteral("TJ"));
  struct Caso {
    const char* codigo;
    bool esta, enLaSiguiente;
  };
  const Caso casos[] = {{" tj2 ", true, false}, {"TJ", false, true}, {"tj1", true, false}, {"", false, false}};
  ServiciosPagoPoint siguiente(ninguna, []() -> pagos::FilaMedioPago* { return nullptr; });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(ventana.EsMedioPagoPoint(QString::fromLatin1(c.codigo)), c.esta);
    EXPECT_EQ(siguiente.EsMedioPagoPoint(QString::fromLatin1(c.codigo)), c.enLaSiguiente);
  }
  ajuste(QStringLiteral("Point_Token"), QString());
  ServiciosPagoPoint sinToken(ninguna, []() -> pagos::FilaMedioPago* { return nullptr; });
  EXPECT_FALSE(sinToken.EsMedioPagoPoint(QStringLiteral("TJ")));
}

INSTANTIATE_TEST_SUITE_P(Motores, PagoPointFilaTest, KT_MOTORES);

}  // namespace
