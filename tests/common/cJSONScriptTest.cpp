#include "common/cJSONScript.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorOf.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

using common::cJSONScript;

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  cJSONScript script;
};

struct EvalCase {
  const char* name;
  QString script;
  QString output;
};

void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

class ScriptEval : public ScriptTest, public ::testing::WithParamInterface<EvalCase> {};

TEST_P(ScriptEval, GivesTheOutput) {
  EXPECT_EQ(script.Eval(GetParam().script), GetParam().output);
  EXPECT_TRUE(ui::Script::asked().empty());
}

QString ifScript(const char* type, const char* a, const char* b) {
  return QStringLiteral(R"([{"if":{"value1":"%1","value2":"%2","type":"%3","true":"yes","false":"no"}}])")
      .arg(QLatin1String(a), QLatin1String(b), QLatin1String(type));
}

QString nestedLists(int levels) { return u'[' + QString(levels, u'[') + QStringLiteral("\"x\"") + QString(levels, u']') + u']'; }

INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptEval,
    ::testing::Values(
        EvalCase{"TextsAndNull", R"(["Hello", null])", "Hellonull"},
        EvalCase{"ListItemsRunInOrder", R"([["a", ["b", true, false, 1.5, null]]])", "abtruefalse1.5null"},
        EvalCase{"SetThenGet", R"([{"set":{"name":"x","value":"abc"}},{"get":{"name":"x"}}])", "abc"},
        EvalCase{"GetUnsetGivesDefault", R"([{"get":{"name":"nope","default":"dflt"}}])", "dflt"},
        EvalCase{"SetRunsItsValue", R"([{"set":{"name":"v","value":[{"return":"r"},"s"]}},{"get":{"name":"v"}}])", "rs"},
        EvalCase{"IfEqIgnoresCaseOfValuesAndType", ifScript("EQ", "Abc", "aBC"), "yes"},
        EvalCase{"IfComparesTextsNotNumbers", ifScript("lt", "10", "9"), "yes"},
        EvalCase{"IfGtCountsCase", ifScript("gt", "a", "B"), "yes"},
        EvalCase{"IfGteEqual", ifScript("gte", "x", "x"), "yes"},
        EvalCase{"IfLteGreater", ifScript("lte", "b", "a"), "no"},
        EvalCase{"IfUnknownTypeFails", ifScript("ne", "a", "b"), "no"},
        EvalCase{"SwitchFirstMatchingCase",
                 R"([{"switch":{"default":"d","case":"B","items":[{"case":"a","return":"A!"},{"case":"b","return":"B!"},{"case":"B","return":"late"}]}}])",
                 "B!"},
        EvalCase{"SwitchNoMatchGivesDefault",
                 R"([{"switch":{"default":{"return":"d"},"case":"z","items":[{"case":"a","return":"A"}]}}])", "d"},
        EvalCase{"PlaceholderOfObject", R"([{"total":{"a":1,"b":2}}])", "<%TOTAL(1,2)%>"},
        EvalCase{"PlaceholderOfText", R"([{"Fecha":"dd/mm"}])", "<%FECHA(dd/mm)%>"},
        EvalCase{"PlaceholderOfNumber", R"([{"x":5}])", "<%X()%>"},
        EvalCase{"ReturnIsNotRun", R"([{"return":"lit"},{"return":12.5}])", "lit12.5"},
        // A command given a text reads its fields from the last object of its dictionary.
        EvalCase{"TextArgumentUsesEarlierObject",
                 R"([{"cond":{"value1":"x","value2":"X","type":"eq","true":"T","false":"F"},"if":"go"}])",
                 "<%COND(x,X,eq,T,F)%>T"},
        EvalCase{"FortyOneNestedCallsRun", nestedLists(40), "x"},
        EvalCase{"TheFortySecondCallIsRefused", nestedLists(41), "ERROR: Nesting level exceeded."},
        EvalCase{"OuterLevelsGoOnAfterTheRefusal", QStringLiteral("[[") + nestedLists(40).mid(1).chopped(1) + QStringLiteral(",\"y\"]]"), "ERROR: Nesting level exceeded.y"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, AlertAndInputGoThroughTheDialogService) {
  ui::Script::answerInput(QStringLiteral("typed"));
  const QString out = script.Eval(QStringLiteral(
      R"([{"alert":{"message":"Hola","title":"Aviso"}},{"input":{"prompt":"Nombre?","title":{"return":"Pedir"},"default":"x"}},"!"])"));
  EXPECT_EQ(out, "typed!");
  const auto& asked = ui::Script::asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].kind, ui::Asked::Message);
  EXPECT_EQ(asked[0].prompt, "Hola");
  EXPECT_EQ(asked[0].title, "Aviso");
  EXPECT_EQ(asked[0].buttons, ui::vbInformation);
  EXPECT_EQ(asked[1].kind, ui::Asked::Input);
  EXPECT_EQ(asked[1].prompt, "Nombre?");
  EXPECT_EQ(asked[1].title, "Pedir");
}

TEST_F(ScriptTest, ScriptThatDoesNotReadCleanlyIsShownAndNotRun) {
  for (const auto& [text, shown] : {std::pair<QString, QString>{"[{\"alert\":{\"message\":\"m\"}}", "Missing ']': rt\":{\"message\":\"m\"}}\r\n"},
                                    std::pair<QString, QString>{"", "Invalid JSON"}}) {
    ui::Script::clear();
    EXPECT_EQ(script.Eval(text), QString());
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked()[0].title, "Parser Error");
    EXPECT_EQ(ui::Script::asked()[0].prompt, shown);
    EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbExclamation);
  }
}

TEST_F(ScriptTest, ArgumentsOfTheWrongKindRaise) {
  const std::pair<const char*, long> cases[] = {
      {R"([true])", 424},                              // only texts, null and objects at the top
      {R"([1])", 424},
      {R"({"a":"b"})", 13},                            // the script must be a list
      {R"([{"alert":5}])", 424},                       // a number where an object is needed
      {R"([{"alert":"x"}])", 91},                      // a field read with no object
      {R"([{"alert":["m"]}])", 5},                     // fields are read from dictionaries only
      {R"([{"switch":{"items":5}}])", 13},             // items must be a list
      {R"([{"switch":{"case":"a","items":[1]}}])", 424},
      {R"([{"return":{"a":1}}])", 13},
      {R"([{"return":null}])", 94},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(errorOf([&] { script.Eval(QString::fromUtf8(text)); }), error) << text;
}

// A failing command leaves its nesting levels, so the object stays usable.
TEST_F(ScriptTest, ErrorsDoNotUseUpTheNestingAllowance) {
  for (int i = 0; i < 60; ++i) errorOf([&] { script.Eval(QStringLiteral(R"([[[{"alert":"x"}]]])")); });
  EXPECT_EQ(script.Eval(nestedLists(40)), "x");
}

TEST_F(ScriptTest, VariablesLastAcrossCalls) {
  script.Eval(QStringLiteral(R"([{"set":{"name":"k","value":"1"}}])"));
  script.Eval(QStringLiteral(R"([{"set":{"name":"k","value":"2"}}])"));
  EXPECT_EQ(script.Eval(QStringLiteral(R"([{"get":{"name":"k"}}])")), "2");
  cJSONScript other;
  EXPECT_EQ(other.Eval(QStringLiteral(R"([{"get":{"name":"k","default":"none"}}])")), "none");
}

TEST_F(ScriptTest, NumbersAreWrittenWithAPoint) {
  const vb::NumberSeparators saved = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  const QString out = script.Eval(QStringLiteral("[[1.5, -0.25]]"));
  vb::setNumberSeparators(saved);
  EXPECT_EQ(out, "1.5-0.25");
}

}  // namespace
