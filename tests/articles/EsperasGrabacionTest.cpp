// What one changed description saved with F2 in the article window costs, on
// each engine: the statements, the runs of the event loop and the
// transactions.
#include "BaseArticulos.h"
#include "support/ConteoTrabajo.h"

#include "articles/frmMA_Articulos.h"
#include "pricelists/PoliticasPrecios.h"

#include "platform/ui/MsgBox.h"
#include "platform/vb/App.h"

#include <QLineEdit>
#include <QTest>

namespace articulosprueba {
namespace {

class EsperasGrabacion : public PruebaArticulos {
 protected:
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    vb::App::setEXEName(QStringLiteral("articulos"));
    CargarRedondeoPrecios();
  }
  void TearDown() override {
    vb::App::setEXEName(programaAnterior_);
    PruebaArticulos::TearDown();
  }
  const QString programaAnterior_ = vb::App::EXEName();
};

// Article 4 has a price policy, so every price box's check needs it.
TEST_P(EsperasGrabacion, UnaDescripcionGrabadaConF2) {
  const QString clave = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigoDemo(4));
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS") + clave;
  const QString descripcion = valor(QStringLiteral("SELECT DESCRIPCION") + donde);
  ASSERT_FALSE(valor(QStringLiteral("SELECT POLITICAPRECIOS") + donde).trimmed().isEmpty());
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = '%1'").arg(descripcion) + clave);
  frmMA_Articulos& v = ventana();
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("4")));
  QLineEdit* caja = v.txtFields.ByDataField(QStringLiteral("descripcion"));
  caja->setFocus();
  QTest::keyClick(caja, Qt::Key_End);
  QTest::keyClicks(caja, QStringLiteral(" XL"));
  ui::Script::clear();

  ktprueba::ContarTrabajo contar;
  QTest::keyClick(caja, Qt::Key_F2);
  const ktprueba::Conteo& c = contar.terminar();

  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION") + donde), descripcion + QStringLiteral(" XL"));
  EXPECT_EQ(c.transacciones, 1) << c.resumen();
  EXPECT_EQ(c.confirmadas, 1) << c.resumen();
  EXPECT_EQ(c.conTexto(QStringLiteral("FROM V_TA_POLITICAPRECIOS WHERE")), 22) << c.resumen();
  EXPECT_EQ(c.sentencias.size(), 94) << c.resumen();
  EXPECT_EQ(c.vueltasDeEventos, 70) << c.resumen();
  EXPECT_EQ(c.vueltasEnTransaccion, 20) << c.resumen();
}

INSTANTIATE_TEST_SUITE_P(Motores, EsperasGrabacion, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
