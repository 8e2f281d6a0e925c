#include "platform/vb/ErrorProtocol.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// A routine of three steps whose second one fails the first `failures` times.
struct Routine {
  int failures = 1;
  QStringList done;

  bool run(vb::ErrorProtocol& e) {
    e.run([&] { done << "uno"; });
    e.run([&] {
      if (failures-- > 0) vb::Raise(vb::errDivisionByZero);
      done << "dos";
    });
    return e.run([&] { done << "tres"; });
  }
};

TEST(ErrorProtocol, RetryRepeatsTheFailingStep) {
  std::vector<long> asked;
  vb::ErrorProtocol e([&](const vb::VbError& err) {
    asked.push_back(err.Number);
    return 4;
  });
  Routine r{2, {}};
  EXPECT_TRUE(r.run(e));
  EXPECT_EQ(r.done, (QStringList{"uno", "dos", "tres"}));
  EXPECT_EQ(asked, (std::vector<long>{11, 11}));
  EXPECT_EQ(e.lastError().Description, "División por cero");
}

TEST(ErrorProtocol, IgnoreGoesOnWithTheNextStep) {
  vb::ErrorProtocol e([](const vb::VbError&) { return 5; });
  Routine r;
  EXPECT_TRUE(r.run(e));
  EXPECT_EQ(r.done, (QStringList{"uno", "tres"}));
  EXPECT_FALSE(e.left());
}

TEST(ErrorProtocol, AnyOtherAnswerOrNoHandlerLeavesTheRoutine) {
  for (int answer : {3, 2, 0, 7}) {
    vb::ErrorProtocol e([&](const vb::VbError&) { return answer; });
    Routine r;
    EXPECT_FALSE(r.run(e));
    EXPECT_EQ(r.done, QStringList{"uno"}) << answer;
    EXPECT_TRUE(e.left());
  }
  vb::ErrorProtocol none(nullptr);
  Routine r;
  EXPECT_FALSE(r.run(none));
  EXPECT_EQ(r.done, QStringList{"uno"});
}

TEST(ErrorProtocol, OnlyTheRunTimeErrorIsTrapped) {
  // Anything else is a fault of the program: it goes on up, the routine is not asked.
  int asked = 0;
  vb::ErrorProtocol e([&](const vb::VbError&) {
    ++asked;
    return 5;
  });
  EXPECT_THROW(e.run([] { throw std::runtime_error("disco roto"); }), std::runtime_error);
  EXPECT_THROW(e.run([] { throw std::out_of_range("fuera"); }), std::out_of_range);
  EXPECT_THROW(e.run([] { throw 42; }), int);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(e.lastError().Number, 0);
  vb::ErrorProtocol siguiente(vb::ErrorProtocol::ignore);
  EXPECT_THROW(siguiente.run([] { throw std::runtime_error("disco roto"); }), std::runtime_error);
}

// The program's error log as a test reads it.
struct LogLeido {
  QStringList lineas;
  LogLeido() {
    vb::ErrorProtocol::setLog([this](const QString& r, const QString& m) { lineas << r + " | " + m; });
  }
  ~LogLeido() { vb::ErrorProtocol::setLog(nullptr); }
};

void rutinaQueSigue(Routine& r, int failures) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  r.failures = failures;
  r.run(e);
  e.run([] { vb::Raise(vb::errTypeMismatch); });
  e.run([] { vb::Raise(vb::errDivisionByZero); });
  EXPECT_EQ(e.lastError().Number, vb::errDivisionByZero);
  EXPECT_FALSE(e.left());
}

TEST(ErrorProtocol, ResumeNextLogsEachErrorItPassesOverOnceUnderTheRoutine) {
  LogLeido log;
  Routine r;
  rutinaQueSigue(r, 1);
  EXPECT_EQ(r.done, (QStringList{"uno", "tres"}));
  // Division by zero twice, type mismatch once: one line each, in order.
  EXPECT_EQ(log.lineas, (QStringList{"rutinaQueSigue | Error (11) División por cero",
                                     "rutinaQueSigue | Error (13) No coinciden los tipos"}));
  // A new run of the routine logs afresh; one without errors logs nothing.
  log.lineas.clear();
  Routine limpia;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore, QStringLiteral("Limpia"));
  limpia.failures = 0;
  EXPECT_TRUE(limpia.run(e));
  EXPECT_TRUE(log.lineas.isEmpty());
}

TEST(ErrorProtocol, RoutineNameIsTheQualifiedNameOfTheFunction) {
  const std::pair<const char*, const char*> casos[] = {
      {"void FrmTarifario::Form_Load()", "FrmTarifario::Form_Load"},
      {"bool common::GrabaAuxErr(const QString&, QString&, int32_t, const QString&)", "common::GrabaAuxErr"},
      {"articulos::frmMA_Articulos::Tabs(int)::<lambda()>", "articulos::frmMA_Articulos::Tabs"},
      {"void {anonymous}::cerrar(DB_Dll&)", "cerrar"},
      {"Main", "Main"},
  };
  for (const auto& [entrada, esperado] : casos) EXPECT_EQ(vb::ErrorProtocol::routineName(entrada), esperado) << entrada;
}

TEST(ErrorProtocol, LeaveFromAStepSkipsTheRest) {
  int calls = 0;
  vb::ErrorProtocol e([&](const vb::VbError&) {
    ++calls;
    return 4;
  });
  EXPECT_FALSE(e.run([&] { e.leave(); }));
  EXPECT_FALSE(e.run([&] { ADD_FAILURE() << "ran after leaving"; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(e.lastError().Number, 0);
}

TEST(VbError, RaiseFillsTheStandardDescription) {
  try {
    vb::Raise(vb::errInvalidUseOfNull, {}, "Modulo.Rutina");
    FAIL();
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Description, "Uso no válido de Null");
    EXPECT_EQ(e.Source, "Modulo.Rutina");
    EXPECT_STREQ(e.what(), "Uso no válido de Null");
  }
  EXPECT_EQ(vb::VbError(1234, "propio").Description, "propio");
  EXPECT_EQ(vb::VbError::standardDescription(13), "No coinciden los tipos");
}

}  // namespace
