#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"

#include "support/Espera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Runs fn on the real modal dialog once it is up (looked for while the
// dialog's own loop runs; the ceiling only stops a timer left behind).
void withNextModal(std::function<void(QWidget*)> fn) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, fn, deadline = QDeadlineTimer(ktprueba::kEsperaMaximaMs)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && !deadline.hasExpired()) return;
    timer->deleteLater();
    timer->stop();
    if (modal) fn(modal);
  });
  timer->start();
}

// The test main answers every dialog from the script.
class Scripted : public ::testing::Test {
 protected:
  void SetUp() override { SetAppTitle(QStringLiteral("Tarifario")); }
};

struct DefaultCase {
  int buttons;
  int expected;
};

class DefaultButton : public ::testing::TestWithParam<DefaultCase> {};

// With nothing queued the script gives the default button; a real box gives
// the same answer to Enter.
TEST_P(DefaultButton, ScriptAndRealBoxAgree) {
  const auto [buttons, expected] = GetParam();
  EXPECT_EQ(MsgBox(QStringLiteral("¿Seguro?"), buttons), expected);
  Script::disable();

  withNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  EXPECT_EQ(MsgBox(QStringLiteral("¿Seguro?"), buttons), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, DefaultButton,
    ::testing::Values(DefaultCase{vbOKOnly, vbOK}, DefaultCase{vbOKCancel, vbOK},
                      DefaultCase{vbOKCancel | vbDefaultButton2, vbCancel},
                      DefaultCase{vbYesNo | vbQuestion, vbYes},
                      DefaultCase{vbYesNo | vbExclamation | vbDefaultButton2, vbNo},
                      DefaultCase{vbYesNoCancel | vbDefaultButton3, vbCancel},
                      DefaultCase{vbAbortRetryIgnore | vbCritical, vbAbort},
                      DefaultCase{vbAbortRetryIgnore | vbCritical | vbDefaultButton2, vbRetry},
                      DefaultCase{vbRetryCancel | vbDefaultButton2, vbCancel},
                      // a default beyond the set falls back to the first button
                      DefaultCase{vbRetryCancel | vbDefaultButton3, vbRetry},
                      DefaultCase{vbOKOnly | vbDefaultButton2, vbOK}));

TEST_F(Scripted, QueuedAnswersAreTakenInOrderAndEveryAskIsRecorded) {
  Script::answer(vbNo);
  Script::answer(vbRetry);
  Script::answerInput(QStringLiteral("12,50"));

  EXPECT_EQ(MsgBox(QStringLiteral("¿Borra la lista?"), vbYesNo + vbQuestion, QStringLiteral("Atención!")), vbNo);
  EXPECT_EQ(InputBox(QStringLiteral("Porcentaje"), {}, QStringLiteral("0")), QStringLiteral("12,50"));
  EXPECT_EQ(MsgBox(QStringLiteral("Error"), 18), vbRetry);
  EXPECT_EQ(Script::pending(), 0);
  // nothing queued any more: default button, empty text
  EXPECT_EQ(MsgBox(QStringLiteral("Listo"), vbOKCancel | vbDefaultButton2), vbCancel);
  EXPECT_EQ(InputBox(QStringLiteral("Código")), QString());

  const auto& asked = Script::asked();
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[0].kind, Asked::Message);
  EXPECT_EQ(asked[0].title, QStringLiteral("Atención!"));
  EXPECT_EQ(asked[0].buttons, vbYesNo + vbQuestion);
  EXPECT_EQ(asked[0].answer, QStringLiteral("7"));
  EXPECT_EQ(asked[1].kind, Asked::Input);
  EXPECT_EQ(asked[1].title, QStringLiteral("Tarifario"));  // no title: the program's
  EXPECT_EQ(asked[1].answer, QStringLiteral("12,50"));
  EXPECT_EQ(asked[2].answer, QStringLiteral("4"));
  EXPECT_EQ(asked[3].answer, QStringLiteral("2"));
  EXPECT_EQ(asked[4].answer, QString());
  EXPECT_EQ(Script::prompts(), (QStringList{"¿Borra la lista?", "Porcentaje", "Error", "Listo", "Código"}));
}

TEST_F(Scripted, ClearForgetsAskedAndPending) {
  Script::answer(vbYes);
  Script::onModal([](QWidget*) {});
  MsgBox(QStringLiteral("a"), vbYesNo);
  Script::clear();
  EXPECT_TRUE(Script::asked().empty());
  EXPECT_EQ(Script::pending(), 0);
  EXPECT_TRUE(Script::enabled());
}

TEST_F(Scripted, ModalWindowsGoToTheirHandlersInOrder) {
  QWidget first;
  first.setObjectName(QStringLiteral("FrmBusqueda"));
  first.setWindowTitle(QStringLiteral("Búsqueda"));
  auto* code = new QLineEdit(&first);
  QDialog second;
  second.setObjectName(QStringLiteral("FrmConfirma"));

  QStringList seen;
  Script::onModal([&](QWidget* w) {
    seen << w->objectName();
    EXPECT_TRUE(w->isVisible());  // shown while its handler runs
    code->setText(QStringLiteral("A100"));
    // a modal window opened from inside a modal window takes the next handler
    ShowModal(&second, w);
  });
  Script::onModal([&](QWidget* w) {
    seen << w->objectName();
    static_cast<QDialog*>(w)->accept();
  });

  ShowModal(&first);

  EXPECT_EQ(seen, (QStringList{"FrmBusqueda", "FrmConfirma"}));
  EXPECT_FALSE(first.isVisible());  // closed after its handler
  EXPECT_EQ(code->text(), QStringLiteral("A100"));
  EXPECT_EQ(second.result(), QDialog::Accepted);
  ASSERT_EQ(Script::asked().size(), 2u);
  EXPECT_EQ(Script::asked()[0].kind, Asked::Modal);
  EXPECT_EQ(Script::asked()[0].objectName, QStringLiteral("FrmBusqueda"));
  EXPECT_EQ(Script::asked()[0].title, QStringLiteral("Búsqueda"));
  EXPECT_TRUE(Script::prompts().isEmpty());
}

TEST_F(Scripted, ModalWindowWithoutHandlerIsJustClosed) {
  QDialog dialog;
  ShowModal(&dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(Script::asked().size(), 1u);
}

TEST_F(Scripted, HandlerMayDestroyTheWindow) {
  auto* window = new QWidget;
  QPointer<QWidget> guard(window);
  Script::onModal([](QWidget* w) { delete w; });
  ShowModal(window);
  EXPECT_TRUE(guard.isNull());
}

// A job's worker that asks: the box is built and answered on the window's
// thread, and a script is read there too.
TEST(MsgBoxReal, AQuestionFromAJobIsAskedOnTheWindowsThread) {
  Script::answerInput(QStringLiteral("7"));
  QString cantidad;
  runJob([&] { cantidad = InputBox(QStringLiteral("Cantidad")); });
  EXPECT_EQ(cantidad, QStringLiteral("7"));
  ASSERT_FALSE(Script::asked().empty());
  EXPECT_EQ(Script::asked().back().prompt, QStringLiteral("Cantidad"));

  Script::disable();
  QThread* hilo = nullptr;
  withNextModal([&](QWidget* box) {
    hilo = box->thread();
    QTest::keyClick(box, Qt::Key_Return);
  });
  int respuesta = 0;
  runJob([&] { respuesta = MsgBox(QStringLiteral("¿Sigue?"), vbYesNo); });
  EXPECT_EQ(hilo, QCoreApplication::instance()->thread());
  EXPECT_EQ(respuesta, vbYes);
}

// Real mode: ShowModal waits until the window is hidden, closed or destroyed.
TEST(ShowModalReal, PlainWindowWaitsUntilClosedAndIsModalMeanwhile) {
  Script::disable();
  QWidget window;
  Qt::WindowModality during = Qt::NonModal;
  QTimer::singleShot(20, &window, [&] {
    during = window.windowModality();
    window.close();
  });
  ShowModal(&window);
  EXPECT_EQ(during, Qt::ApplicationModal);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

TEST(ShowModalReal, WindowDeletedOnCloseEndsTheWait) {
  Script::disable();
  auto* window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> guard(window);
  QTimer::singleShot(20, window, [window] { window->close(); });
  ShowModal(window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(ShowModalReal, DialogRunsItsOwnLoop) {
  Script::disable();
  QWidget owner;
  owner.show();
  QDialog dialog;
  withNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  ShowModal(&dialog, &owner);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(InputBoxReal, ReturnsTheTextOrEmptyWhenCancelled) {
  Script::disable();
  withNextModal([](QWidget* w) {
    auto* input = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->textValue(), QStringLiteral("0"));
    input->setTextValue(QStringLiteral("15"));
    input->accept();
  });
  EXPECT_EQ(InputBox(QStringLiteral("Porcentaje"), QStringLiteral("Aumento"), QStringLiteral("0")), QStringLiteral("15"));

  withNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(InputBox(QStringLiteral("Porcentaje"), QStringLiteral("Aumento"), QStringLiteral("0")), QString());
}

TEST(InputBoxReal, ASecretIsNotShownAsTyped) {
  Script::disable();
  withNextModal([](QWidget* w) {
    auto* input = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->textEchoMode(), QLineEdit::Password);
    input->setTextValue(QStringLiteral("s3creto"));
    input->accept();
  });
  EXPECT_EQ(InputBoxClave(QStringLiteral("clave")), QStringLiteral("s3creto"));
}

// A program without windows (no presenter installed) shows nothing: the
// message takes its default button, the input box gives "".
TEST(WithoutPresenter, AMessageTakesItsDefaultAndAnInputBoxGivesNothing) {
  Script::disable();
  setPresenter({});
  const int sinBoton2 = MsgBox(QStringLiteral("¿Seguro?"), vbYesNo + vbDefaultButton2);
  const int sinBoton1 = MsgBox(QStringLiteral("¿Seguro?"), vbYesNoCancel);
  const QString texto = InputBox(QStringLiteral("Porcentaje"), {}, QStringLiteral("0"));
  installQtDialogs();
  EXPECT_EQ(sinBoton2, vbNo);
  EXPECT_EQ(sinBoton1, vbYes);
  EXPECT_EQ(texto, QString());
}

TEST(MsgBoxReal, ClickedButtonGivesItsAnswerAndTitleDefaultsToTheProgram) {
  Script::disable();
  SetAppTitle(QStringLiteral("Tarifario"));
  QString title;
  withNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    // CR LF breaks lines; markup-like text stays text
    EXPECT_EQ(box->text(), QStringLiteral("Precio <b>0</b>\n\n-¿Guarda?"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MsgBox(QStringLiteral("Precio <b>0</b>\r\n\r\n-¿Guarda?"), vbYesNoCancel + vbQuestion), vbNo);
  EXPECT_EQ(title, QStringLiteral("Tarifario"));

  withNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(MsgBox(QStringLiteral("¿Sigue?"), vbOKCancel), vbCancel);
}

// A floating notice steps aside while the box is up, so the box is not
// drawn over it, and comes back after; ordinary windows stay.
TEST(RealMsgBox, FloatingNoticeStepsAsideWhileTheBoxIsUp) {
  Script::disable();
  QWidget notice(nullptr, Qt::Window | Qt::Tool | Qt::FramelessWindowHint);
  QWidget window;
  notice.show();
  window.show();
  bool noticeShown = true, windowShown = false;
  withNextModal([&](QWidget* box) {
    noticeShown = notice.isVisible();
    windowShown = window.isVisible();
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(MsgBox(QStringLiteral("No se pudo conectar")), vbOK);
  EXPECT_FALSE(noticeShown);
  EXPECT_TRUE(windowShown);
  EXPECT_TRUE(notice.isVisible());
}

}  // namespace
