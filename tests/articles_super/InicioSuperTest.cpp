// The supermarket article master program: the suite's start, then the window
// with the article its launch text names; closing it ends the session.
#include "../app/BaseDemo.h"

#include "app/ArticulosSuper.h"
#include "app/EstadoApp.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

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
  QPointer<FrmMA_ArticulosSuper> ventana_;
};

TEST_P(InicioSuper, ElLanzamientoAbreElArticuloYCerrarCierraLaSesion) {
  vb::App::setCommand(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("admin")) +
                      QStringLiteral(" @IdArticulo= 393 ;"));
  ASSERT_TRUE(MainArticulosSuper());
  FrmMA_ArticulosSuper* v = ventana();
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

INSTANTIATE_TEST_SUITE_P(Motores, InicioSuper, KT_MOTORES);

}  // namespace
