// The question window, the notice of long operations and the text prompt,
// driven offscreen.
#include "common/widgets/Dll_Display.h"
#include "common/widgets/FrmInputBox.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "common/widgets/frmMsgBox.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "support/Espera.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace common;

namespace {

using Ventanas = ::testing::Test;

// Shows the window modally with the handler acting on it.
template <class W>
void mostrar(W& w, std::function<void(W&)> accion) {
  ui::Script::onModal([&](QWidget* v) {
    ASSERT_EQ(v, &w);
    accion(w);
  });
  ui::ShowModal(&w);
}

TEST_F(Ventanas, QuestionWindowAnswersAndKeepsItsAnswerUntilReloaded) {
  frmMsgBox f(QStringLiteral("¿Vincular la columna?"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Aviso al Usuario"));
  EXPECT_EQ(f.lblTexto->text(), QStringLiteral("¿Vincular la columna?"));

  mostrar<frmMsgBox>(f, [](frmMsgBox& w) { QTest::mouseClick(w.cmdSi, Qt::LeftButton); });
  EXPECT_TRUE(f.Opcion);
  EXPECT_FALSE(f.isVisible());

  // Shown again (kept loaded): the last answer stands until a button is pressed.
  mostrar<frmMsgBox>(f, [](frmMsgBox& w) {
    EXPECT_TRUE(w.Opcion);
    QTest::mouseClick(w.cmdNO, Qt::LeftButton);
  });
  EXPECT_FALSE(f.Opcion);

  // The close box leaves the answer as it was; the next showing starts afresh.
  mostrar<frmMsgBox>(f, [](frmMsgBox& w) { QTest::mouseClick(w.cmdSi, Qt::LeftButton); });
  mostrar<frmMsgBox>(f, [](frmMsgBox& w) { w.close(); });
  EXPECT_TRUE(f.Opcion);
  f.lblTexto->setText(QStringLiteral("Otra pregunta"));
  mostrar<frmMsgBox>(f, [](frmMsgBox& w) {
    EXPECT_FALSE(w.Opcion);
    EXPECT_EQ(w.lblTexto->text(), QStringLiteral("Otra pregunta"));
    w.close();
  });
  EXPECT_FALSE(f.Opcion);
}

TEST_F(Ventanas, DoNotShowAgainSwitchesThePriceListWindowsQuestion) {
  QWidget tarifario;
  tarifario.setObjectName(QStringLiteral("FrmTarifario"));
  tarifario.setProperty("Mostrar", true);
  frmMsgBox f;
  f.show();
  QTest::mouseClick(f.chkMostrar, Qt::LeftButton, {}, QPoint(5, f.chkMostrar->height() / 2));
  EXPECT_TRUE(f.chkMostrar->isChecked());
  EXPECT_EQ(tarifario.property("Mostrar"), QVariant(false));
  QTest::mouseClick(f.chkMostrar, Qt::LeftButton, {}, QPoint(5, f.chkMostrar->height() / 2));
  EXPECT_EQ(tarifario.property("Mostrar"), QVariant(true));
}

TEST_F(Ventanas, NoticeShowsThePictureOfItsIconCode) {
  const std::pair<int, int> casos[] = {{16, 0}, {64, 1}, {32, 2}, {48, 3}, {0, 4}, {65, 4}};
  for (const auto& [codigo, imagen] : casos) {
    ui::Script::onModal([&, codigo = codigo, imagen = imagen](QWidget* v) {
      auto* f = qobject_cast<frmMsgBox*>(v);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->lblTexto->text(), QStringLiteral("Guardado"));
      for (int i = 0; i < 5; ++i) EXPECT_EQ(!f->Image1[i]->isHidden(), i == imagen) << codigo << " " << i;
      QTest::mouseClick(f->cmdSi, Qt::LeftButton);
    });
    MostrarMsgTemporal(QStringLiteral("Guardado"), codigo, QStringLiteral("Aviso"), 0);
  }
  EXPECT_EQ(ui::Script::pending(), 0);
}

TEST_F(Ventanas, NoticeAnimatesAndReportsACancelRequest) {
  Dll_Display& d = gDisplay();
  bool cancelado = true;
  d.CartelInicio(QStringLiteral("Exportando"), true);
  Lbf_CtrlDisplay* v = d.VentanaActual();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->isVisible());
  EXPECT_FALSE(v->isModal());
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Exportando"));
  EXPECT_TRUE(v->Timer1->isActive());
  EXPECT_EQ(v->Timer1->interval(), 100);
  EXPECT_EQ(v->CuadroVisible(), 1);
  EXPECT_TRUE(v->CmdDisplayCancelar->isVisible());
  EXPECT_EQ(v->CmdDisplayCancelar->text(), QStringLiteral("&Cancelar"));

  // The timer turns the frames while the operation lets events run.
  EXPECT_TRUE(ktprueba::esperar([&] { return v->CuadroVisible() >= 3; }));

  d.CartelMostrar(cancelado, QStringLiteral("Fila"), 10, vb::Variant::Null());
  EXPECT_FALSE(cancelado);
  EXPECT_EQ(v->LblCtrol[0]->text(), QStringLiteral("Fila"));
  EXPECT_EQ(v->LblCtrol[1]->text(), QStringLiteral("10"));
  EXPECT_EQ(v->LblCtrol[2]->text(), QString());

  d.CartelMostrar(cancelado, std::nullopt, QStringLiteral("medio"));
  EXPECT_EQ(v->LblCtrol[0]->text(), QStringLiteral("Fila"));
  EXPECT_EQ(v->LblCtrol[1]->text(), QStringLiteral("medio"));

  QTest::mouseClick(v->CmdDisplayCancelar, Qt::LeftButton);
  EXPECT_EQ(v->CmdDisplayCancelar->text(), QStringLiteral("Abortado"));
  d.CartelMostrar(cancelado);
  EXPECT_TRUE(cancelado);

  d.CartelCerrar();
  EXPECT_EQ(d.VentanaActual(), nullptr);

  // A new notice starts afresh.
  d.CartelInicio(QStringLiteral("Otra"), false);
  v = d.VentanaActual();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->CuadroVisible(), 1);
  EXPECT_EQ(v->CmdDisplayCancelar->text(), QStringLiteral("&Cancelar"));
  EXPECT_FALSE(v->CmdDisplayCancelar->isVisible());
  d.CartelMostrar(cancelado);
  EXPECT_FALSE(cancelado);
  d.CartelCerrar();
}

TEST_F(Ventanas, AnimationRunsTwelveFramesAndStartsOver) {
  Lbf_CtrlDisplay v;
  EXPECT_GE(v.ImageList1.size(), Lbf_CtrlDisplay::kCuadros + 1);
  for (int i = 1; i <= 12; ++i) {
    v.Timer1_Timer();
    EXPECT_EQ(v.CuadroVisible(), i);
  }
  EXPECT_EQ(v.Cuadro(), 0);
  v.Timer1_Timer();
  EXPECT_EQ(v.CuadroVisible(), 1);
  // Two neighbouring frames differ: the picture does move.
  EXPECT_NE(v.ImageList1[1].toImage(), v.ImageList1[2].toImage());
}

TEST_F(Ventanas, NoticeCallsBeforeStartAndCloseWithoutNoticeAreHarmless) {
  Dll_Display d;
  d.CartelCerrar();
  bool cancelado = true;
  d.CartelMostrar(cancelado, QStringLiteral("antes"));
  ASSERT_TRUE(d.VentanaActual());
  EXPECT_FALSE(d.VentanaActual()->isVisible());
  EXPECT_FALSE(cancelado);
  d.CartelInicio(QStringLiteral("Ahora"), false);
  EXPECT_EQ(d.VentanaActual()->LblCtrol[0]->text(), QStringLiteral("antes"));
  d.setSiempre_Visible(true);
  EXPECT_TRUE(d.VentanaActual()->isVisible());
  EXPECT_TRUE(d.VentanaActual()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Ventanas, InputBoxAcceptCancelAndCloseBox) {
  FrmInputBox f;
  EXPECT_EQ(f.lblDescripcion->text(), QStringLiteral("Ingrese el titulo para las contraseñas"));
  f.lblDescripcion->setText(QStringLiteral("Nombre de la plantilla"));
  mostrar<FrmInputBox>(f, [](FrmInputBox& w) {
    QTest::keyClicks(w.txtfields, QStringLiteral("Verano"));
    QTest::keyClick(w.txtfields, Qt::Key_Return);  // the default button
  });
  EXPECT_TRUE(f.pAcepto);
  EXPECT_EQ(f.txtfields->text(), QStringLiteral("Verano"));

  mostrar<FrmInputBox>(f, [](FrmInputBox& w) { w.close(); });
  EXPECT_TRUE(f.pAcepto);  // the close box answers nothing

  mostrar<FrmInputBox>(f, [](FrmInputBox& w) { QTest::keyClick(w.txtfields, Qt::Key_Escape); });
  EXPECT_FALSE(f.pAcepto);

  mostrar<FrmInputBox>(f, [](FrmInputBox& w) { QTest::mouseClick(w.CmdAceptar, Qt::LeftButton); });
  EXPECT_TRUE(f.pAcepto);
  mostrar<FrmInputBox>(f, [](FrmInputBox& w) { QTest::mouseClick(w.CmdCancelar, Qt::LeftButton); });
  EXPECT_FALSE(f.pAcepto);
}

}  // namespace
