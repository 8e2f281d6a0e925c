// One voucher session: its header boxes, its other concepts as the totals
// read the card surcharge, its print toolbar (a missing button passed
// over), each session its own; the never-shown sales-entry window over it.
#include "sales/EdicionComprobante.h"
#include "vouchers/widgets/FrmMvVentas.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(EdicionComprobante, EmptyUntilWrittenAndEachSessionItsOwn) {
  EdicionComprobante s;
  for (const char* campo : {"SUCURSAL", "numero", "Letra"})
    EXPECT_EQ(s.textoCabecera(QString::fromLatin1(campo)), QString());
  EXPECT_EQ(s.otros.cantidad(), 0);
  // A surcharge line, as the totals read it (the concept's case ignored).
  const int i = s.otros.agregar();
  s.otros.ponerTexto(i, lineas::coloc::kDetalle, QStringLiteral("RECARGO"));
  s.otros.ponerTexto(i, lineas::coloc::kImporteSinIva, QStringLiteral("100"));
  s.otros.ponerTexto(i, lineas::coloc::kImporte, QStringLiteral("121"));
  const int j = s.otros.agregar();
  s.otros.ponerTexto(j, lineas::coloc::kDetalle, QStringLiteral("Flete"));
  s.otros.ponerTexto(j, lineas::coloc::kImporte, QStringLiteral("50"));
  EXPECT_EQ(s.otros.texto(i, lineas::coloc::kDetalle), QStringLiteral("RECARGO"));
  EXPECT_EQ(s.recargoTarjetaNeto(), vb::Currency::fromDouble(100));
  EXPECT_EQ(s.recargoTarjeta(), vb::Currency::fromDouble(121));
  s.setTextoCabecera(QStringLiteral(" numero"), QStringLiteral("00000012"));
  s.setTextoCabecera(QStringLiteral("cuenta"), QStringLiteral("x"));
  EXPECT_EQ(s.textoCabecera(QStringLiteral("NUMERO")), QStringLiteral("00000012"));
  EXPECT_EQ(s.cabecera.numero, QStringLiteral("00000012"));
  EXPECT_EQ(s.textoCabecera(QStringLiteral("cuenta")), QString()) << "a box the window lacks keeps nothing";
  EXPECT_EQ(s.cabecera.cuenta, QString());
  // Nothing is shared between two open vouchers.
  EXPECT_EQ(EdicionComprobante().textoCabecera(QStringLiteral("NUMERO")), QString());

  EXPECT_TRUE(s.barraImpresion.presionar(1));
  EXPECT_TRUE(s.barraImpresion.presionado(1));
  EXPECT_FALSE(s.barraImpresion.presionado(5));
  BarraImpresion sinBotones(0);
  EXPECT_FALSE(sinBotones.presionar(1)) << "passed over, no error";

  FrmMvVentas ventana(s);
  EXPECT_FALSE(ventana.isVisible());
  EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Form1"));
  EXPECT_EQ(ventana.txtfields(QStringLiteral("NUMERO"))->text(), QStringLiteral("00000012"));
  EXPECT_EQ(ventana.txtfields(QStringLiteral("cuenta")), nullptr);
  EXPECT_TRUE(ventana.tbarimp()->actions().at(0)->isChecked());
  ventana.tbarimp()->actions().at(4)->setChecked(true);
  Q_EMIT ventana.txtfields(QStringLiteral("letra"))->textEdited(QStringLiteral("B"));
  EXPECT_TRUE(s.barraImpresion.presionado(5));
  EXPECT_EQ(s.textoCabecera(QStringLiteral("LETRA")), QStringLiteral("B"));
}

// What a window just made has not answered starts blank; the voucher's own
// figures stay. The figures handed back are rounded in place.
TEST(EdicionComprobante, AFreshWindowsAnswersStartBlankAndTheReadBackRounds) {
  TotalesComprobante t;
  t.total = vb::Currency::fromDouble(100.126);
  t.importeDescuento = vb::Currency::fromDouble(5);
  t.totalRetGan = vb::Currency::fromDouble(3);
  t.aceptado = t.tienePagos = true;
  t.alicIVARec = QStringLiteral("10.5");
  t.netoGravado = vb::Currency::fromDouble(90.1234);
  t.limpiarRespuestas();
  EXPECT_FALSE(t.aceptado);
  EXPECT_FALSE(t.tienePagos);
  EXPECT_EQ(t.importeDescuento, vb::Currency());
  EXPECT_EQ(t.totalRetGan, vb::Currency());
  EXPECT_EQ(t.alicIVARec, QString());
  EXPECT_EQ(t.total, vb::Currency::fromDouble(100.126)) << "the engine's figure is not an answer";
  t.redondear(2);
  EXPECT_EQ(t.netoGravado, vb::Currency::fromDouble(90.12));
  t.limpiarImportes();
  EXPECT_EQ(t.total, vb::Currency());
  EXPECT_EQ(t.netoGravado, vb::Currency());
}

}  // namespace
