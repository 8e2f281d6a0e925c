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

TEST(ErrorProtocol, StandardExceptionsBecomeRunTimeErrors) {
  vb::VbError seen;
  vb::ErrorProtocol e([&](const vb::VbError& err) {
    seen = err;
    return 5;
  });
  e.run([] { throw std::runtime_error("disco roto"); });
  EXPECT_EQ(seen.Number, vb::errInvalidProcCall);
  EXPECT_EQ(seen.Description, "disco roto");
  e.run([] { throw std::out_of_range("fuera"); });
  EXPECT_EQ(seen.Number, vb::errSubscriptOutOfRange);
  e.run([] { throw 42; });
  EXPECT_EQ(seen.Number, vb::errInvalidProcCall);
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
