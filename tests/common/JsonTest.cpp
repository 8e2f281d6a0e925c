#include "JsonDump.h"
#include "common/Json.h"

#include "platform/vb/Format.h"

#include <gtest/gtest.h>

using common::JSONErrorText;
using common::ParseJSON;

namespace {

const QString kDuplicate = QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
const QString kMismatch = QStringLiteral("No coinciden los tipos");

struct ParseCase {
  const char* name;
  QString text;
  QString value;   // dump of the result; "~" for nothing
  QString errors;  // JSONErrorText afterwards
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseJson : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJson, GivesTheValueAndErrorLines) {
  const ParseCase& c = GetParam();
  const common::JsonValue result = ParseJSON(c.text);
  EXPECT_EQ(dump(result), c.value);
  EXPECT_EQ(JSONErrorText(), c.errors);
  EXPECT_EQ(result.isObject(), c.errors != u"Invalid JSON");
}

const QString CRLF = QStringLiteral("\r\n");

INSTANTIATE_TEST_SUITE_P(
    Lenient, ParseJson,
    ::testing::Values(
        ParseCase{"UnquotedKeysSingleQuotesNoComma", "{a:1 b:'x'}", "{a:1,b:\"x\"}", ""},
        ParseCase{"BlanksInsideKeysDropped", "{\"first name\": 1}", "{firstname:1}", ""},
        ParseCase{"ColonInsideQuotedKey", "{\"a:b\":1}", "{a:b:1}", ""},
        ParseCase{"ParenthesesAreBlanks", "({a:1})", "{a:1}", ""},
        ParseCase{"LineComment", "{a:1, // note\n b:2}", "{a:1,b:2}", ""},
        ParseCase{"BlockComment", "[/* one\n two */ 1, 2]", "[1,2]", ""},
        ParseCase{"LeadingBlanksAndComment", " \r\n\t// x\n[1]", "[1]", ""},
        ParseCase{"TextAfterIsNotRead", "[1] garbage {", "[1]", ""},
        ParseCase{"Nested", "{a:{b:[1,{c:null}]},d:[]}", "{a:{b:[1,{c:null}]},d:[]}", ""},
        ParseCase{"Literals", "[true,false,null]", "[true,false,null]", ""},
        ParseCase{"Numbers", "[-1.5e2, 0.000, 1E+3, 12345678901234567890123456789, .5]",
                  "[-150,0,1000,12345678901234567890123456789,0.5]", ""},
        ParseCase{"Escapes", R"(["\"\\\/\'\b\f\n\r\t"])", "[\"\"\\/'\b\f\n\r\t\"]", ""},
        ParseCase{"UnicodeEscape", R"(["a\u00e9b"])", "[\"a\u00e9b\"]", ""},
        ParseCase{"UnknownEscapeDropsBackslash", R"(["a\qb"])", "[\"aqb\"]", ""},
        ParseCase{"ShortUnicodeEscapeStopsAtNonDigit", R"(["\u4gxy"])", "[\"\u0004\"]", ""},
        // The four characters after \u are always passed, the closing quote too.
        ParseCase{"UnicodeEscapeSwallowsQuote", R"(["\u4"])", "[\"\u0004\"]", "Missing ']': [\"\\u4\"]" + CRLF},
        ParseCase{"OtherQuoteInsideText", "['say \"hi\"']", "[\"say \"hi\"\"]", ""},
        ParseCase{"UnclosedTextEndsWithInput", "[\"abc", "[\"abc\"]", "Missing ']': [\"abc" + CRLF},
        ParseCase{"OnlyAText", "\"text\"", "~", "Invalid JSON"},
        ParseCase{"EmptyText", "", "~", "Invalid JSON"},
        ParseCase{"DuplicateKeyKeepsFirst", "{a:1,a:2}", "{a:1}", kDuplicate + ": a" + CRLF},
        ParseCase{"CapitalTrueIsNoNumber", "{ok:True}", "{}", kMismatch + ": ok" + CRLF},
        ParseCase{"ArrayCutInsideNumber", "[1,2", "[1,~]", "Missing ']': [1,2" + CRLF},
        ParseCase{"ObjectCutInsideNumber", "{\"name\":\"abcdef\", n:12", "{name:\"abcdef\",n:~}",
                  "Missing '}': name\":\"abcdef\", n:12" + CRLF},
        ParseCase{"TrailingCommaInArray", "[1,]", "[1]", kMismatch + ": ]" + CRLF},
        ParseCase{"BadItemQuotesTwentyChars", "[1, }abcdefghijklmnopqrstuvwxyz]", "[1]",
                  kMismatch + ": }abcdefghijklmnopqrs" + CRLF},
        ParseCase{"NumberTooLarge", "[1e30]", "[]", "Desbordamiento: ]" + CRLF},
        ParseCase{"KeyQuoteWithoutColon", "{\"a\" 1}", "{a:1}", "Invalid Key at position 6 : a" + CRLF},
        ParseCase{"BadBooleanInObject", "{a:tx}", "{a:false,tx}:~}",
                  "Invalid Boolean at position 4 : tx}" + CRLF + "Missing '}': {a:tx}" + CRLF},
        ParseCase{"BadNullInObject", "{a:nul, b:1}", "{a:~,nul,b:1}", "Invalid null value at position 4 : nul, b:1}" + CRLF},
        // A bad literal in a list does not move the cursor: the list ends
        // there instead of reading the same characters for ever.
        ParseCase{"BadBooleanEndsList", "[1,tru,2]", "[1,false]", "Invalid Boolean at position 4 : tru,2]" + CRLF},
        ParseCase{"BadNullEndsNestedLists", "[[nul],3]", "[[~],~]",
                  "Invalid null value at position 3 : nul],3]" + CRLF + "Invalid null value at position 3 : nul],3]" + CRLF},
        // Found by the fuzzer while the list loop still read the same bad literal for ever.
        ParseCase{"FuzzHangBadNullAfterList", "[0[,1,.n", "[0,[1],~]",
                  kMismatch + ": n" + CRLF + "Invalid null value at position 8 : n" + CRLF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseJsonNumbers, IgnoreTheRegionalDecimalSeparator) {
  const vb::NumberSeparators saved = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  const common::JsonValue v = ParseJSON(QStringLiteral("[1.5,2]"));
  vb::setNumberSeparators(saved);
  EXPECT_EQ(dump(v), "[1.5,2]");
}

TEST(ParseJsonState, EachCallStartsAFreshErrorText) {
  ParseJSON(QStringLiteral("{a:1,a:2}"));
  ASSERT_FALSE(JSONErrorText().isEmpty());
  EXPECT_EQ(JSONErrorText(), JSONErrorText());  // reading does not clear it
  ParseJSON(QStringLiteral("{a:1}"));
  EXPECT_EQ(JSONErrorText(), QString());
}

TEST(ParseJsonObjects, KeepKeyOrderAndCompareKeysExactly) {
  const auto dict = ParseJSON(QStringLiteral("{b:1, a:2, A:3}")).dictionary();
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->Keys(), QStringList({"b", "a", "A"}));
  EXPECT_TRUE(dict->Exists(QStringLiteral("A")));
  EXPECT_FALSE(dict->Exists(QStringLiteral("B")));
  EXPECT_EQ(dict->Item(QStringLiteral("A")).number().toString(), "3");
}

// Nesting far beyond any real document ends the reading with one error
// line instead of exhausting the stack.
TEST(ParseJsonLimits, DeepNestingEndsWithOneErrorLine) {
  for (const QString& open : {QStringLiteral("["), QStringLiteral("{a:")}) {
    const QString text = open.repeated(200000);
    const common::JsonValue v = ParseJSON(text);
    EXPECT_TRUE(v.isObject());
    const QStringList lines = JSONErrorText().split(CRLF, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << open.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Espacio de pila insuficiente: "))) << lines[0].left(60).toStdString();
  }
}

TEST(ParseJsonLimits, NestingWithinTheLimitReadsWhole) {
  const int depth = 500;
  const common::JsonValue v = ParseJSON(QStringLiteral("[").repeated(depth) + u'7' + QStringLiteral("]").repeated(depth));
  EXPECT_EQ(JSONErrorText(), QString());
  common::JsonValue item = v;
  for (int i = 0; i < depth; ++i) {
    ASSERT_TRUE(item.collection()) << i;
    item = item.collection()->Item(1);
  }
  EXPECT_EQ(dump(item), "7");
}

// Every bad literal quotes the rest of the text; a long text full of them
// must still be read in linear time, so the error text stops growing (the
// time itself is measured by bench/json_faults_bench).
TEST(ParseJsonLimits, ManyFaultsInALongTextStayBounded) {
  QString text = QStringLiteral("{");
  for (int i = 0; i < 200000; ++i) text += QStringLiteral("k%1:tx ").arg(i);
  const common::JsonValue v = ParseJSON(text);
  EXPECT_TRUE(v.isObject());
  EXPECT_LT(JSONErrorText().size(), (1 << 20) + 2 * text.size());
  EXPECT_TRUE(JSONErrorText().endsWith(QStringLiteral("Too many errors\r\n")));
}

TEST(ParseJsonLimits, HugeTextValue) {
  const QString big = QStringLiteral("x").repeated(3'000'000);
  const common::JsonValue v = ParseJSON(QStringLiteral("[\"") + big + QStringLiteral("\"]"));
  ASSERT_TRUE(v.collection());
  EXPECT_EQ(v.collection()->Item(1).toString(), big);
}

// Inputs the fuzzer found or that sit on the edges of the readers.
TEST(ParseJsonLimits, TruncatedAndMalformedInputsNeverFail) {
  const char* texts[] = {"{", "[", "{\"", "{'a", "{a", "{a:", "{a:'", "[\"\\", "[\"\\u", "[\"\\u12", "{/*", "[//",
                         "((([", "{:}", "[,,,]", "{,,,}", "[1e]", "[--]", "[.]", "{\"a\"", "[tru", "[n", "{a:{b:[",
                         "[*/]", "{'a':1'b':2}", "{a:1}}}}"};
  for (const char* t : texts) {
    const common::JsonValue v = ParseJSON(QString::fromUtf8(t));
    EXPECT_TRUE(v.isObject()) << t;
  }
}

// Answers from outside are read whole or not at all: every text that is not
// exactly one valid JSON value (with blanks around it) gives nothing, among
// them each leniency of the reader above and every cut of a valid answer.
struct StrictCase {
  const char* name;
  QByteArray text;
  QString value;  // dump of the result; "~" for refused
};

void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }

class LeerJsonEstricto : public ::testing::TestWithParam<StrictCase> {};

TEST_P(LeerJsonEstricto, ReadsOnlyWholeValidJson) {
  EXPECT_EQ(dump(common::LeerJsonEstricto(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Strict, LeerJsonEstricto,
    ::testing::Values(
        StrictCase{"Object", R"( {"id": "ORD1", "n": [1, -2.5e1, 0.25, true, false, null], "o": {}} )" "\r\n",
                   R"({id:"ORD1",n:[1,-25,0.25,true,false,null],o:{}})"},
        StrictCase{"KeysExactly", R"({"first name": 1, "a:b": 2, "q\"k": 3})", "{first name:1,a:b:2,q\"k:3}"},
        StrictCase{"Escapes", R"(["\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"])",
                   QStringLiteral("[\"\"\\/\b\f\n\r\t\u00e9\U0001F600\"]")},
        StrictCase{"Utf8", "[\"Pe\xc3\xb1" "a\"]", QStringLiteral("[\"Pe\u00f1a\"]")},
        StrictCase{"ByteOrderMark", "\xef\xbb\xbf[1]", "[1]"},
        StrictCase{"AScalar", "\"x\"", "\"x\""},
        StrictCase{"CutInsideText", R"({"paid_amount":"10)", "~"},
        StrictCase{"CutAfterColon", R"({"id": "ORD1", "status": )", "~"},
        StrictCase{"CutInsideNumber", R"({"a":12)", "~"},
        StrictCase{"CutInsideEscape", R"(["\u00)", "~"},
        StrictCase{"CutInsideLiteral", "[tru", "~"},
        StrictCase{"CutInsideArray", "[1,2", "~"},
        StrictCase{"Empty", "", "~"},
        StrictCase{"OnlyBlanks", " \r\n", "~"},
        StrictCase{"TextAfterTheValue", R"({"id":"ORD1"} x)", "~"},
        StrictCase{"SecondValue", "{}{}", "~"},
        StrictCase{"SingleQuotes", "{'a':1}", "~"},
        StrictCase{"UnquotedKey", "{a:1}", "~"},
        StrictCase{"MissingComma", R"({"a":1 "b":2})", "~"},
        StrictCase{"TrailingComma", "[1,]", "~"},
        StrictCase{"Comment", "[1]//", "~"},
        StrictCase{"Parentheses", "([1])", "~"},
        StrictCase{"CapitalLiteral", "[True]", "~"},
        StrictCase{"LeadingZero", "[01]", "~"},
        StrictCase{"BarePoint", "[.5]", "~"},
        StrictCase{"PlusSign", "[+1]", "~"},
        StrictCase{"ExponentWithoutDigits", "[1e]", "~"},
        StrictCase{"NumberBeyondADecimal", "[1e30]", "~"},
        StrictCase{"UnknownEscape", R"(["\q"])", "~"},
        StrictCase{"ShortUnicodeEscape", R"(["\u4g00"])", "~"},
        StrictCase{"RawControlCharacter", "[\"a\x01\"]", "~"},
        StrictCase{"RawLineBreakInText", "[\"a\nb\"]", "~"},
        StrictCase{"InvalidUtf8", "[\"\xff\"]", "~"},
        StrictCase{"KeyTwice", R"({"a":1,"a":2})", "~"},
        StrictCase{"OtherBlank", "[1,\x0b" "2]", "~"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeerJsonEstrictoLimits, NestingOnlyWithinTheLenientReadersLimit) {
  const auto nested = [](int depth) {
    return QByteArray("[").repeated(depth) + '7' + QByteArray("]").repeated(depth);
  };
  EXPECT_TRUE(common::LeerJsonEstricto(nested(500)).collection());
  EXPECT_TRUE(common::LeerJsonEstricto(nested(200000)).isEmpty());
  EXPECT_TRUE(common::LeerJsonEstricto(QByteArray("{\"a\":").repeated(200000)).isEmpty());
}

// Every cut of a valid answer is refused, wherever it falls.
TEST(LeerJsonEstrictoLimits, EveryCutOfAnAnswerIsRefused) {
  const QByteArray answer = R"({"id":"ORD1","status":"processed","transactions":{"payments":[{"id":"P1",)"
                            R"("status":"approved","paid_amount":"100.00","amount":100.5e0,"x":[true,null]}]}})";
  ASSERT_TRUE(common::LeerJsonEstricto(answer).dictionary());
  for (qsizetype n = 0; n < answer.size(); ++n)
    EXPECT_TRUE(common::LeerJsonEstricto(answer.left(n)).isEmpty()) << answer.left(n).constData();
}

}  // namespace
