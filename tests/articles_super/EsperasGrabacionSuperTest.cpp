// What one changed description saved with F2 in the supermarket article
// window costs, on each engine: the statements, the runs of the event loop
// and the transactions.
#include "BaseSuperPrueba.h"
#include "support/ConteoTrabajo.h"

#include "articles_super/FrmMA_ArticulosSuper.h"
#include "data/Sesion.h"

#include "platform/ui/MsgBox.h"
#include "platform/vb/App.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

class EsperasGrabacionSuper : public superprueba::BaseSuperPrueba {
 protected:
  EsperasGrabacionSuper() : BaseSuperPrueba(QStringLiteral("kt_super_esperas"), QStringLiteral("super_esperas")) {}

  void despuesDeAbrir() override { estacionSuper(); }
  void TearDown() override {
    ventana_.reset();
    vb::App::setCommand(std::nullopt);
    BaseSuperPrueba::TearDown();
  }

  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;
};

TEST_P(EsperasGrabacionSuper, UnaDescripcionGrabadaConF2) {
  const QString clave = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(QStringLiteral("4").rightJustified(25, u' '));
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS") + clave;
  const QString descripcion = valor(QStringLiteral("SELECT DESCRIPCION") + donde);
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = '%1'").arg(descripcion) + clave);
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
  FrmMA_ArticulosSuper& v = *ventana_;
  v.Cargar();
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
  EXPECT_EQ(c.sentencias.size(), 38) << c.resumen();
  EXPECT_EQ(c.vueltasDeEventos, 23) << c.resumen();
  EXPECT_EQ(c.vueltasEnTransaccion, 2) << c.resumen();
}

INSTANTIATE_TEST_SUITE_P(Motores, EsperasGrabacionSuper, KT_MOTORES);

}  // namespace
