// Shared main for every test executable: a QApplication on the offscreen
// platform, and around each test a fresh program: a program folder of its
// own (ZKR_HOME), every layer's state made anew (the session, each layer's
// globals, the shared service objects and windows), and message boxes and
// modal windows answered by the script (a test of the real dialogs turns it
// off). The look-ups show their windows, as in the programs.
#include "platform/corwprint/widgets/VentanaConsulta.h"
#include "platform/corwprint/widgets/VistaReportes.h"
#include "platform/ui/ErrorNoPrevisto.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/GlobalState.h"
#include "support/RegistroImpresor.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ProgramaNuevoPorPrueba : public ::testing::EmptyTestEventListener {
  std::unique_ptr<QTemporaryDir> dir_;
  void OnTestStart(const ::testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("ZKR_HOME", dir_->path().toLocal8Bit());
    vb::resetState();
    ktprueba::pedidosImpresor().empezar();
#ifdef KT_PROGRAMA
    // The program these tests stand for names itself at its start.
    vb::App::setEXEName(QStringLiteral(KT_PROGRAMA));
#endif
    ui::Script::enable();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Connections and windows of the test close (still scripted) before its folder goes.
    vb::resetState();
    ui::Script::disable();
    dir_.reset();
  }
};

// CTest runs the cases of a suite in one process: a run whose every case was
// skipped (no PostgreSQL server named, say) says so, and CTest reports it as
// skipped; a run with a case that passed or failed does not.
class TodoOmitido : public ::testing::EmptyTestEventListener {
  void OnTestProgramEnd(const ::testing::UnitTest& u) override {
    if (u.skipped_test_count() > 0 && u.successful_test_count() == 0 &&
        u.failed_test_count() == 0)
      std::printf("kt: todas las pruebas omitidas\n");
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The programs' application: an unforeseen error in an event handler is logged and told.
  ui::Aplicacion app(argc, argv);
  // The look-up windows, as the programs install them at their start.
  corwprint::RegistrarVentanasConsulta();
  // The report preview and printer, as the programs install them.
  corwprint::RegistrarVistaReportes();
  // The report printer's calls, kept for the tests to read.
  ktprueba::pedidosImpresor().instalar();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramaNuevoPorPrueba);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TodoOmitido);
  return RUN_ALL_TESTS();
}
