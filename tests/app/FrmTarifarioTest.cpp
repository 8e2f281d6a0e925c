#include "app/FrmTarifario.h"
#include "common/frmMsgBox.h"

#include <QCheckBox>
#include <gtest/gtest.h>

TEST(FrmTarifario, MostrarEsVerdaderoDesdeLaCargaYLoApagaElAvisoAlUsuario) {
  FrmTarifario ventana;
  EXPECT_EQ(ventana.objectName(), QStringLiteral("FrmTarifario"));
  EXPECT_TRUE(ventana.Mostrar);
  EXPECT_TRUE(ventana.property("Mostrar").toBool());

  // "No volver a mostrar" in the message window reaches the window by its name.
  common::frmMsgBox aviso(QStringLiteral("¿Vincular la columna?"));
  aviso.chkMostrar->setChecked(true);
  aviso.chkMostrar_Click();
  EXPECT_FALSE(ventana.Mostrar);
  aviso.chkMostrar->setChecked(false);
  aviso.chkMostrar_Click();
  EXPECT_TRUE(ventana.property("Mostrar").toBool());
}
