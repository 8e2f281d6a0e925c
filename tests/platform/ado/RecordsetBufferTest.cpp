// The row store of a recordset: every value stays where it was put however
// many rows are appended, with or without room reserved beforehand.
#include "platform/ado/RecordsetBuffer.h"

#include <gtest/gtest.h>

namespace {

using ado::FieldInfo;
using ado::RecordsetBuffer;

RecordsetBuffer bufferOf(int columns) {
  QList<FieldInfo> fields;
  for (int c = 0; c < columns; ++c) {
    FieldInfo f;
    f.name = QStringLiteral("C%1").arg(c);
    fields << f;
  }
  return RecordsetBuffer(fields);
}

TEST(RecordsetBufferStore, KeepsEveryValueAcrossGrowth) {
  struct Case {
    int columns;
    qsizetype reserved;  // 0: nothing reserved
    qsizetype rows;
  };
  const Case cases[] = {{3, 0, 1}, {3, 0, 16}, {3, 0, 17}, {27, 0, 2000}, {2, 2000, 2000}, {2, 5, 700}, {1, 1, 40}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.columns << " columns, " << k.reserved << " reserved, " << k.rows << " rows");
    RecordsetBuffer b = bufferOf(k.columns);
    b.reserve(k.reserved);
    for (qsizetype r = 0; r < k.rows; ++r) {
      ASSERT_EQ(b.appendRow(), r);
      for (int c = 0; c < k.columns; ++c)
        if ((r + c) % 5 != 0) b.setValue(r, c, QVariant(QStringLiteral("%1/%2").arg(r).arg(c)));
    }
    if (k.rows > 3) b.markDeleted(3);
    ASSERT_EQ(b.rowCount(), k.rows);
    for (qsizetype r = 0; r < k.rows; ++r) {
      EXPECT_EQ(b.isDeleted(r), r == 3);
      for (int c = 0; c < k.columns; ++c) {
        const QVariant& v = b.value(r, c);
        if ((r + c) % 5 == 0) {
          EXPECT_TRUE(v.isNull()) << r << "," << c;
        } else {
          EXPECT_EQ(v.toString(), QStringLiteral("%1/%2").arg(r).arg(c));
        }
      }
    }
  }
}

}  // namespace
