#include "common/cStringBuilder.h"

#include "platform/vb/ErrorOf.h"

#include <functional>
#include <gtest/gtest.h>

using common::cStringBuilder;

namespace {

TEST(cStringBuilder, StartsEmptyAndGrowsInWholeChunks) {
  cStringBuilder sb;
  EXPECT_EQ(sb.Length(), 0);
  EXPECT_EQ(sb.Capacity(), 0);
  EXPECT_EQ(sb.ChunkSize(), 8192);
  EXPECT_EQ(sb.toString(), QString());

  sb.Append(QString(10000, u'a'));
  EXPECT_EQ(sb.Length(), 10000);
  EXPECT_EQ(sb.Capacity(), 16384);

  cStringBuilder small;
  for (int i = 0; i < 100; ++i) small.Append(QStringLiteral("ab"));
  EXPECT_EQ(small.Capacity(), 8192);
  EXPECT_EQ(small.toString(), QStringLiteral("ab").repeated(100));
}

TEST(cStringBuilder, AppendNLAddsCrLf) {
  cStringBuilder sb;
  sb.AppendNL(QStringLiteral("one"));
  sb.AppendByVal(QStringLiteral("two"));
  EXPECT_EQ(sb.toString(), QStringLiteral("one\r\ntwo"));
}

struct EditCase {
  const char* name;
  std::function<void(cStringBuilder&)> edit;
  QString result;  // content after the edit
  long error;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class cStringBuilderEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(cStringBuilderEdit, OnAbc) {
  const EditCase& c = GetParam();
  cStringBuilder sb;
  sb.Append(QStringLiteral("abc"));
  EXPECT_EQ(errorOf([&] { c.edit(sb); }), c.error);
  EXPECT_EQ(sb.toString(), c.result);
  EXPECT_EQ(sb.Length(), c.result.size());
}

INSTANTIATE_TEST_SUITE_P(
    InsertRemove, cStringBuilderEdit,
    ::testing::Values(
        EditCase{"InsertAtStart", [](cStringBuilder& s) { s.Insert(0, QStringLiteral("xy")); }, "xyabc", 0},
        EditCase{"InsertInside", [](cStringBuilder& s) { s.InsertByVal(1, QStringLiteral("x")); }, "axbc", 0},
        EditCase{"InsertAtEnd", [](cStringBuilder& s) { s.Insert(3, QStringLiteral("x")); }, "abcx", 0},
        EditCase{"InsertBeyondEnd", [](cStringBuilder& s) { s.Insert(4, QStringLiteral("x")); }, "abc", 9},
        EditCase{"InsertBeforeStart", [](cStringBuilder& s) { s.Insert(-1, QStringLiteral("x")); }, "abc", 9},
        EditCase{"RemoveMiddle", [](cStringBuilder& s) { s.Remove(1, 1); }, "ac", 0},
        EditCase{"RemoveAll", [](cStringBuilder& s) { s.Remove(0, 3); }, "", 0},
        EditCase{"RemoveNothingAtEnd", [](cStringBuilder& s) { s.Remove(3, 0); }, "abc", 0},
        EditCase{"RemovePastEnd", [](cStringBuilder& s) { s.Remove(2, 2); }, "abc", 9},
        EditCase{"RemoveFromBeyond", [](cStringBuilder& s) { s.Remove(4, 0); }, "abc", 9},
        EditCase{"RemoveNegativePosition", [](cStringBuilder& s) { s.Remove(-1, 1); }, "abc", 9},
        EditCase{"RemoveNegativeLength", [](cStringBuilder& s) { s.Remove(1, -1); }, "abc", 9},
        EditCase{"TheStringReplaces", [](cStringBuilder& s) { s.setTheString(QStringLiteral("zz")); }, "zz", 0},
        EditCase{"Clear", [](cStringBuilder& s) { s.Clear(); }, "", 0},
        EditCase{"ChunkOfNothing", [](cStringBuilder& s) { s.setChunkSize(0); }, "abc", 380}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(cStringBuilder, FindAnswersOneBasedPositions) {
  cStringBuilder sb;
  sb.Append(QStringLiteral("abcabc"));
  EXPECT_EQ(sb.Find(QStringLiteral("b")), 2);
  EXPECT_EQ(sb.Find(QStringLiteral("b"), 3), 5);
  EXPECT_EQ(sb.Find(QStringLiteral("B"), 0, 0), 0);
  EXPECT_EQ(sb.Find(QStringLiteral("B"), 0, 1), 2);
  EXPECT_EQ(sb.Find(QStringLiteral("x")), 0);
  EXPECT_EQ(sb.Find(QStringLiteral("a"), 99), 0);
  // A match on the last character is found like any other.
  cStringBuilder three;
  three.Append(QStringLiteral("abc"));
  EXPECT_EQ(three.Find(QStringLiteral("c")), 3);
}

TEST(cStringBuilder, CapacityFollowsTheStringClearAndHeapMinimize) {
  cStringBuilder sb;
  sb.setChunkSize(10);
  sb.Append(QString(45, u'x'));
  EXPECT_EQ(sb.Capacity(), 50);
  sb.setTheString(QStringLiteral("abc"));
  EXPECT_EQ(sb.Capacity(), 50);  // replacing never shrinks
  sb.HeapMinimize();
  EXPECT_EQ(sb.Capacity(), 10);  // at most one chunk spare
  EXPECT_EQ(sb.toString(), QStringLiteral("abc"));
  sb.HeapMinimize();
  EXPECT_EQ(sb.Capacity(), 10);
  sb.Insert(3, QString(20, u'y'));
  EXPECT_EQ(sb.Capacity(), 30);
  sb.setTheString(QString());
  EXPECT_EQ(sb.Capacity(), 0);
  EXPECT_EQ(sb.Length(), 0);
}

}  // namespace
