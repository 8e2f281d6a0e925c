// A terminal payment means entered on the totals window's payments tab: the
// amount's Enter charges the row through the terminal payment window, the
// terminal answering through the stand-in orders server.
#include "PruebaPoint.h"

#include "terminal/widgets/frmPagoPoint.h"

#include "data/Accesos.h"
#include "sales/widgets/FrmMvVentasTotales.h"

#include "platform/interaction/MsgBox.h"

#include <QLineEdit>

using namespace terminal;

namespace {

class VentanaPointTest : public pruebapoint::PruebaPoint {
 protected:
  void SetUp() override {
    PruebaPoint::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '1.1.3.09'"));
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO, MONEDA) "
                            "VALUES ('1.1.3.09', 'TJ1', 'POINT CAJA 1', NULL, 'TJ', '   1')"));
  }
  void TearDown() override {
    if (!IsSkipped()) ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '1.1.3.09'"));
    PruebaPoint::TearDown();
  }
  static vb::Currency importe(const QString& t) { return accesos::util().ValorMoneda(t); }
  // The code and the amount through the quick entry.
  static void cobrar(FrmMvVentasTotales& w, const char* monto) {
    w.TxtAux1->setText(QStringLiteral("TJ1"));
    int k = 13;
    w.TxtAux1_KeyPress(k);
    w.TxtAux2->setText(QString::fromLatin1(monto));
    k = 13;
    w.TxtAux2_KeyPress(k);
  }
};

TEST_P(VentanaPointTest, TheTerminalsSurchargeReachesTheTotalsAndAPendingCloseCancelsOnce) {
  EdicionComprobante edicion;
  FrmMvVentasTotales w(edicion);
  w.Cargar();
  w.setTexto(QStringLiteral("TOTAL"), QStringLiteral("100"));
  w.setTexto(QStringLiteral("TxtTot_Debitos"), QStringLiteral("100"));

  // Closed while the terminal waits: one cancel, the amount refused, no payment.
  ui::Script::onModal([](QWidget* v) { qobject_cast<frmPagoPoint*>(v)->Form_Activate(); });
  cobrar(w, "100");
  EXPECT_TRUE(ui::Script::prompts().contains(
      QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado.")));
  ASSERT_EQ(servidor->ordenes().size(), 1u);
  EXPECT_EQ(servidor->ordenes().at(0).estado, QStringLiteral("canceled"));
  EXPECT_EQ(importe(w.TxtTot_Cobrado->text()), vb::Currency());

  // Approved at 115 on the row of 100: the surcharge of 15 is carried.
  aprobarAlMostrar(R"({"id":"77","status":"processed","total_paid_amount":115,)"
                   R"("payment_method":{"type":"credit_card","id":"visa"}})");
  int k = 13;
  w.TxtAux2_KeyPress(k);
  const pagos::FilaMedioPago& f = w.pestana().filas[0];
  EXPECT_EQ(f.Importe, vb::Currency::fromInt(115));
  ASSERT_TRUE(f.Recargo);
  EXPECT_EQ(*f.Recargo, vb::Currency::fromInt(15));
  EXPECT_EQ(importe(w.TxtImporteRecargo->text()), vb::Currency::fromInt(15));
  EXPECT_EQ(importe(w.TxtTot_Cobrado->text()), vb::Currency::fromInt(115));
  EXPECT_EQ(importe(w.TxtAnticipo->text()), vb::Currency());
  long cancelaciones = 0;
  for (const auto& p : servidor->pedidos()) cancelaciones += p.ruta.endsWith("/cancel");
  EXPECT_EQ(cancelaciones, 1);
  EXPECT_EQ(servidor->ordenes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Motores, VentanaPointTest, KT_MOTORES);

}  // namespace
