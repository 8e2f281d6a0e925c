// The busy scope over the program's notice: a window's input held while work
// runs, the notice shown, a second piece of work refused, everything given
// back however the work ends; jobs on a worker while the window's thread
// goes on serving its timers.
#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/PressDelivery.h"
#include "platform/vb/OpenTransactions.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Ventana {
  QWidget w;
  QPushButton* boton = new QPushButton(QStringLiteral("Grabar"));
  QLineEdit* texto = new QLineEdit;
  int clics = 0;
  Ventana() {
    auto* l = new QVBoxLayout(&w);
    l->addWidget(boton);
    l->addWidget(texto);
    QObject::connect(boton, &QPushButton::clicked, [this] { ++clics; });
    w.show();
    texto->setFocus();
  }
  // A click and a key as the user gives them; true when both arrived.
  bool atiende() {
    const int antes = clics;
    const QString textoAntes = texto->text();
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::keyClick(texto, Qt::Key_A);
    return clics == antes + 1 && texto->text() == textoAntes + u'a';
  }
};

common::Lbf_CtrlDisplay* aviso() { return common::gDisplay().VentanaActual(); }

TEST(BusyScope, HoldsTheWindowsInputShowsTheNoticeAndGivesBothBack) {
  Ventana v;
  Ventana otra;
  {
    ui::BusyScope ocupado(v.boton, QStringLiteral("Procesando Datos"));
    ASSERT_TRUE(ocupado);
    EXPECT_TRUE(ui::BusyScope::busy(&v.w));
    EXPECT_FALSE(ui::BusyScope::busy(&otra.w));
    EXPECT_FALSE(v.atiende());
    EXPECT_EQ(v.clics, 0);
    EXPECT_EQ(v.texto->text(), QString());
    // The window still repaints, and the other window is not held.
    EXPECT_TRUE(v.w.isEnabled());
    EXPECT_TRUE(otra.atiende());
    ASSERT_TRUE(aviso());
    EXPECT_TRUE(aviso()->isVisible());
    EXPECT_EQ(aviso()->windowTitle(), QStringLiteral("Procesando Datos"));
    // The program's own calls still reach the window.
    v.boton->click();
    EXPECT_EQ(v.clics, 1);

    // A nested scope of the same work is accepted; its notice gives way to the outer one.
    {
      ui::BusyScope interno(&v.w, QStringLiteral("Otra etapa"));
      EXPECT_TRUE(interno);
      EXPECT_EQ(aviso()->windowTitle(), QStringLiteral("Otra etapa"));
    }
    ASSERT_TRUE(aviso());
    EXPECT_EQ(aviso()->windowTitle(), QStringLiteral("Procesando Datos"));
    EXPECT_TRUE(ui::BusyScope::busy(&v.w));
  }
  EXPECT_FALSE(ui::BusyScope::busy(&v.w));
  EXPECT_EQ(aviso(), nullptr);
  EXPECT_TRUE(v.atiende());

  // Work without a window of its own, while the notice is the active window,
  // does not hold the notice: its cancel button still answers.
  common::gDisplay().CartelInicio(QStringLiteral("Exportando"), true);
  QApplication::setActiveWindow(aviso());
  {
    ui::BusyScope sinVentana;
    ASSERT_TRUE(sinVentana);
    EXPECT_FALSE(ui::BusyScope::busy(aviso()));
    QTest::mouseClick(aviso()->CmdDisplayCancelar, Qt::LeftButton);
    EXPECT_EQ(aviso()->CmdDisplayCancelar->text(), QStringLiteral("Abortado"));
  }
  common::gDisplay().CartelCerrar();
}

TEST(BusyScope, WorkStartedWhileTheWindowWaitsIsRefused) {
  Ventana v;
  QWidget otra;
  ui::BusyScope ocupado(&v.w);
  ASSERT_TRUE(ocupado);
  // The two ways work waits with the window's events served: a job on a
  // worker, and letting events run between two steps.
  const std::vector<std::pair<const char*, std::function<void(const bool&)>>> esperas = {
      {"trabajo",
       [](const bool& visto) {
         ui::runJob([&] {
           bool listo = false;
           for (int i = 0; i < 500 && !listo; ++i) {
             ui::runOnUi([&] { listo = visto; });
             QThread::msleep(5);
           }
         });
       }},
      {"ceder",
       [](const bool& visto) {
         for (int i = 0; i < 500 && !visto; ++i) {
           ui::letEventsRun();
           QThread::msleep(2);
         }
       }},
  };
  for (const auto& [nombre, esperar] : esperas) {
    SCOPED_TRACE(nombre);
    // A timer that fires meanwhile tries to start other work on the same
    // window, and on another one.
    bool temporizador = false, refusado = false, otraAceptada = false;
    QTimer::singleShot(0, [&] {
      ui::BusyScope segundo(v.texto, QStringLiteral("Procesando Datos"));
      refusado = !segundo;
      ui::BusyScope enOtra(&otra);
      otraAceptada = bool(enOtra);
      temporizador = true;
    });
    esperar(temporizador);
    EXPECT_TRUE(temporizador);
    EXPECT_TRUE(refusado);
    EXPECT_TRUE(otraAceptada);
    // The refused scope showed nothing and took nothing away.
    EXPECT_EQ(aviso(), nullptr);
    EXPECT_TRUE(ui::BusyScope::busy(&v.w));
  }
  // Called from the work itself, without waiting, a scope is nested.
  ui::BusyScope anidado(v.boton);
  EXPECT_TRUE(anidado);
}

TEST(BusyScope, AnExceptionGivesTheWindowBack) {
  Ventana v;
  auto trabajo = [&] {
    ui::BusyScope ocupado(&v.w, QStringLiteral("Procesando Datos"));
    ui::runJob([] { throw std::runtime_error("falla en el trabajo"); });
  };
  EXPECT_THROW(trabajo(), std::runtime_error);
  EXPECT_FALSE(ui::BusyScope::busy(&v.w));
  EXPECT_EQ(aviso(), nullptr);
  EXPECT_TRUE(v.atiende());
  ui::BusyScope otra(&v.w);
  EXPECT_TRUE(otra);
}

TEST(BusyScope, AJobRunsOnAWorkerWhileTheWindowsTimersFire) {
  Ventana v;
  ui::BusyScope ocupado(&v.w);
  int disparos = 0;
  QTimer t;
  QObject::connect(&t, &QTimer::timeout, [&] { ++disparos; });
  t.start(5);
  const Qt::HANDLE ventana = QThread::currentThreadId();
  Qt::HANDLE delTrabajo = nullptr, delPaso = nullptr;
  std::atomic<int> vistos{0};
  ui::runJob([&] {
    delTrabajo = QThread::currentThreadId();
    ui::runOnUi([&] { delPaso = QThread::currentThreadId(); });
    // Waits until the window's thread has served a few timer ticks.
    for (int i = 0; i < 1000 && vistos < 3; ++i) {
      ui::runOnUi([&] { vistos = disparos; });
      QThread::msleep(2);
    }
  });
  EXPECT_NE(delTrabajo, ventana);
  EXPECT_EQ(delPaso, ventana);
  EXPECT_GE(disparos, 3);
  // What a step on the window's thread throws reaches the job.
  EXPECT_THROW(ui::runJob([] { ui::runOnUi([] { throw std::runtime_error("paso"); }); }), std::runtime_error);
}

// A click whose press takes the focus from a box: the check run as the box
// is left lets events run (its statements do), but the user's input behind
// the press (its release, queued already) waits until the press has reached
// the button, or the click is lost. The hold ends with the press, so work
// started by the click still hears its "Cancelar", and a window the user must
// answer meanwhile (reconnecting) lifts it.
TEST(BusyScope, TheInputBehindAPressWaitsUntilThePressIsDelivered) {
  Ventana v;
  v.w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v.w));
  v.texto->setFocus();
  ASSERT_TRUE(v.texto->hasFocus());
  struct AlSalir : QObject {
    std::vector<bool> espera;
    bool conVentana = true;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::FocusOut) return false;
      ui::letEventsRun();
      espera.push_back(ui::PressDelivery::inputWaits());
      const ui::UserInputRuns ventana;
      conVentana = ui::PressDelivery::inputWaits();
      return false;
    }
  } alSalir;
  v.texto->installEventFilter(&alSalir);
  std::vector<bool> enElClic;
  QObject::connect(v.boton, &QPushButton::clicked, [&] { enElClic.push_back(ui::PressDelivery::inputWaits()); });
  EXPECT_FALSE(ui::PressDelivery::inputWaits());

  QTest::mouseClick(v.boton, Qt::LeftButton);
  EXPECT_EQ(alSalir.espera, std::vector<bool>{true});
  EXPECT_FALSE(alSalir.conVentana);
  EXPECT_EQ(enElClic, std::vector<bool>{false});
  EXPECT_EQ(v.clics, 1);
  EXPECT_FALSE(ui::PressDelivery::inputWaits());
  // The press given by the program itself holds nothing.
  v.texto->setFocus();
  QMouseEvent propia(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
  bool enLaPropia = true;
  struct Mira : QObject {
    bool* visto;
    explicit Mira(bool* v) : visto(v) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) *visto = ui::PressDelivery::inputWaits();
      return false;
    }
  } mira(&enLaPropia);
  v.boton->installEventFilter(&mira);
  QApplication::sendEvent(v.boton, &propia);
  EXPECT_FALSE(enLaPropia);
}

TEST(BusyScope, AWorkerKeepsItsThreadFromOneJobToTheNext) {
  ui::Worker w;
  Qt::HANDLE primero = nullptr, segundo = nullptr;
  w.run([&] { primero = QThread::currentThreadId(); });
  w.run([&] {
    segundo = QThread::currentThreadId();
    // A job that asks its own worker for another runs it in place.
    w.run([&] { EXPECT_EQ(QThread::currentThreadId(), segundo); });
  });
  EXPECT_EQ(primero, segundo);
  EXPECT_NE(primero, QThread::currentThreadId());
}

// While this thread has a database transaction open, letting events run
// runs none, whoever asks (the program's notice with its Cancelar too):
// what they would start would run inside the transaction.
TEST(BusyScope, NoEventRunsWhileATransactionIsOpen) {
  int llamadas = 0;
  const auto encolar = [&] { QMetaObject::invokeMethod(qApp, [&] { ++llamadas; }, Qt::QueuedConnection); };
  encolar();
  vb::OpenTransactions::began(std::this_thread::get_id());
  ui::letEventsRun();
  EXPECT_EQ(llamadas, 0);
  common::gDisplay().CartelInicio(QStringLiteral("Procesando"), true);
  bool cancelado = false;
  common::gDisplay().CartelMostrar(cancelado, vb::Variant(QStringLiteral("Fila 1")));
  common::gDisplay().CartelCerrar();
  EXPECT_EQ(llamadas, 0) << "the notice's Cancelar lets no event run inside a transaction";
  vb::OpenTransactions::ended(std::this_thread::get_id());
  ui::letEventsRun();
  EXPECT_EQ(llamadas, 1);

  // A transaction open on another thread holds nothing here.
  std::thread::id otro;
  std::thread([&] { otro = std::this_thread::get_id(); }).join();
  vb::OpenTransactions::began(otro);
  encolar();
  ui::letEventsRun();
  vb::OpenTransactions::ended(otro);
  EXPECT_EQ(llamadas, 2);
}

}  // namespace
