// The sales-entry window the totals address: empty until a component writes
// into it, the same for the whole run, its members doing nothing, a missing
// toolbar button passed over; its never-shown window over the same values.
#include "sales/SuperficieVentas.h"
#include "vouchers/widgets/FrmMvVentas.h"

#include "platform/vb/GlobalState.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(SuperficieVentas, EmptyUntilWrittenAndKeptForTheRun) {
  vb::Global<SuperficieVentas>::release();
  SuperficieVentas& s = SuperficieVentas::instancia();
  for (const char* campo : {"SUCURSAL", "numero", "Letra"}) EXPECT_EQ(s.texto(QString::fromLatin1(campo)), QString());
  EXPECT_EQ(s.otrosConceptos().cantidad(), 0);
  // A component's surcharge line, as the totals read it.
  const int i = s.otrosConceptos().agregar();
  s.otrosConceptos().ponerTexto(i, lineas::coloc::kDetalle, QStringLiteral("RECARGO"));
  s.otrosConceptos().ponerTexto(i, lineas::coloc::kImporteSinIva, QStringLiteral("100"));
  s.otrosConceptos().ponerTexto(i, lineas::coloc::kImporte, QStringLiteral("121"));
  const QList<OtroConcepto> conceptos = SuperficieVentas::instancia().otrosConceptosTotales();
  ASSERT_EQ(conceptos.size(), 1);
  EXPECT_EQ(conceptos[0].concepto, QStringLiteral("RECARGO"));
  EXPECT_EQ(conceptos[0].sinIva, vb::Currency::fromDouble(100));
  EXPECT_EQ(conceptos[0].conIva, vb::Currency::fromDouble(121));
  s.setTexto(QStringLiteral("numero"), QStringLiteral("00000012"));
  s.setTexto(QStringLiteral("cuenta"), QStringLiteral("x"));
  EXPECT_EQ(SuperficieVentas::instancia().texto(QStringLiteral("NUMERO")), QStringLiteral("00000012"));
  EXPECT_EQ(s.texto(QStringLiteral("cuenta")), QString()) << "a box the window lacks keeps nothing";

  vb::Currency recargo = vb::Currency::fromDouble(150);
  s.AgregoRegargo(recargo);
  EXPECT_EQ(recargo, vb::Currency::fromDouble(150));

  EXPECT_TRUE(s.presionarBoton(1));
  EXPECT_TRUE(s.presionado(1));
  EXPECT_FALSE(s.presionado(5));
  SuperficieVentas sinBotones(0);
  EXPECT_FALSE(sinBotones.presionarBoton(1)) << "passed over, no error";

  FrmMvVentas ventana(s);
  EXPECT_FALSE(ventana.isVisible());
  EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Form1"));
  EXPECT_EQ(ventana.txtfields(QStringLiteral("NUMERO"))->text(), QStringLiteral("00000012"));
  EXPECT_EQ(ventana.txtfields(QStringLiteral("cuenta")), nullptr);
  EXPECT_TRUE(ventana.tbarimp()->actions().at(0)->isChecked());
  ventana.tbarimp()->actions().at(4)->setChecked(true);
  Q_EMIT ventana.txtfields(QStringLiteral("letra"))->textEdited(QStringLiteral("B"));
  EXPECT_TRUE(s.presionado(5));
  EXPECT_EQ(s.texto(QStringLiteral("LETRA")), QStringLiteral("B"));
  vb::Global<SuperficieVentas>::release();
}

}  // namespace
