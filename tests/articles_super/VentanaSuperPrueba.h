#pragma once
// The supermarket article window on a test database: the window's station,
// the window made anew (and shown, for tests that type with the keys), and
// gone at the test's end.
#include "BaseSuperPrueba.h"

#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "data/Sesion.h"

#include <QTest>
#include <memory>

namespace superprueba {

class VentanaSuperPrueba : public BaseSuperPrueba {
 protected:
  using BaseSuperPrueba::BaseSuperPrueba;

  void despuesDeAbrir() override { estacionSuper(); }
  void TearDown() override {
    ventana_.reset();
    vb::App::setCommand(std::nullopt);
    BaseSuperPrueba::TearDown();
  }

  // The window loaded for ADMIN; `mostrar`: on the screen and active.
  FrmMA_ArticulosSuper& abrirVentana(bool mostrar) {
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
    ventana_->Cargar();
    if (mostrar) {
      ventana_->show();
      ventana_->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
    }
    return *ventana_;
  }

  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;
};

}  // namespace superprueba
