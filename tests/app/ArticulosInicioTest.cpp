// The article master program: the suite's start, then the article window
// with the article its launch text names.
#include "BaseDemo.h"

#include "app/Articulos.h"
#include "app/EstadoApp.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Sesion.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QLineEdit>

namespace {

using basedemo::PruebaDemo;

class ArticulosInicioTest : public PruebaDemo {
 protected:
  void TearDown() override {
    vb::App::setCommand(std::nullopt);
    PruebaDemo::TearDown();
  }
  long sesiones() { return contar(QStringLiteral("SELECT COUNT(*) FROM CONTROL_ACCESO")); }
};

TEST_P(ArticulosInicioTest, ElLanzamientoAbreElArticuloYCerrarCierraLaSesion) {
  vb::App::setCommand(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("admin")) +
                      QStringLiteral(" @IdArticulo= 7 ;"));
  ASSERT_TRUE(MainArticulos());
  frmMA_Articulos& v = Articulos();
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("descripcion"))->text(),
            valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(QStringLiteral("7").rightJustified(25, u' '))));
  EXPECT_FALSE(estadoApp().gClaveEstacion.isEmpty());
  const QString id = QString::number(estadoApp().gIdAcceso);
  EXPECT_EQ(sesiones(), 1);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  v.close();
  EXPECT_NE(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
}

TEST_P(ArticulosInicioTest, UnUsuarioRechazadoNoAbreLaVentana) {
  vb::App::setCommand(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("mal")) + QStringLiteral(" @IdArticulo=7;"));
  ui::Script::onModal([](QWidget* w) { w->close(); });
  EXPECT_FALSE(MainArticulos());
  EXPECT_EQ(terminado, 1);
  EXPECT_FALSE(estadoArticulos().ventana);
}

INSTANTIATE_TEST_SUITE_P(Motores, ArticulosInicioTest, KT_MOTORES);

}  // namespace
