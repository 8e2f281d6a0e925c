// The supermarket article master program: the suite's start, then the window
// with the article its launch text names; closing it ends the session.
#include "../app/BaseDemo.h"

#include "app/ArticulosSuper.h"
#include "app/EstadoApp.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using basedemo::PruebaDemo;

class InicioSuper : public PruebaDemo {
 protected:
  void TearDown() override {
    if (ventana_) delete ventana_.data();
    vb::App::setCommand(std::nullopt);
    PruebaDemo::TearDown();
  }
  FrmMA_ArticulosSuper* ventana() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<FrmMA_ArticulosSuper*>(w)) ventana_ = v;
    return ventana_;
  }
  // The program started by its launch text with the demo's mate; none when
  // the start ended it.
  FrmMA_ArticulosSuper* lanzarConElMate() {
    vb::App::setCommand(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("admin")) +
                        QStringLiteral(" @IdArticulo= 393 ;"));
    return MainArticulosSuper() ? ventana() : nullptr;
  }
  QPointer<FrmMA_ArticulosSuper> ventana_;
};

TEST_P(InicioSuper, ElLanzamientoAbreElArticuloYCerrarCierraLaSesion) {
  FrmMA_ArticulosSuper* v = lanzarConElMate();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(v->Edicion.EsModificacion());
  EXPECT_EQ(v->txtFields.ByDataField(QStringLiteral("descripcion"))->text(),
            valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(QStringLiteral("393").rightJustified(25, u' '))));
  const QString id = QString::number(estadoApp().gIdAcceso);
  v->close();
  EXPECT_NE(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
}

// "Ver comprobante" on a movement of the stock card, clicked as the user
// does in the program as it starts: one notice that it is not available,
// not one for each report file the voucher's report is looked for in.
TEST_P(InicioSuper, VerComprobanteDeLaFichaAvisaUnaVez) {
  FrmMA_ArticulosSuper* v = lanzarConElMate();
  ASSERT_TRUE(v);
  QTabBar* pestanas = v->SSTab1->tabBar();
  QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(2).center());
  ASSERT_EQ(v->SSTab1->currentIndex(), 2);
  v->TxtDesde->setText(QStringLiteral("01/01/20"));
  QTest::mouseClick(v->CmdFicha, Qt::LeftButton);
  ui::FlexGrid& g = *v->MSFlexGrid3;
  int venta = 0;
  for (int r = 1; r < g.Rows() && venta == 0; ++r)
    if (g.TextMatrix(r, 1).trimmed() == QStringLiteral("FC")) venta = r;
  ASSERT_GT(venta, 0) << "la ficha muestra la venta del mate";
  const QModelIndex celda = g.model()->index(venta - g.FixedRows(), 2 - g.FixedCols());
  g.scrollTo(celda);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(celda).center());
  ASSERT_EQ(g.Row(), venta);
  ui::Script::clear();
  QTest::mouseClick(v->cmdVerComprobante, Qt::LeftButton);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Ver comprobante: no disponible")});
}

INSTANTIATE_TEST_SUITE_P(Motores, InicioSuper, KT_MOTORES);

}  // namespace
