#include <gtest/gtest.h>

#include "platform/crypto/PasswordHash.h"

namespace {

struct VerifyCase {
  const char* name;
  QString typed;
  bool accepted;
};

class PasswordHashVerify : public ::testing::TestWithParam<VerifyCase> {
 protected:
  static void SetUpTestSuite() { stored_ = crypto::HashPassword(QStringLiteral("Clave Ñandú 1")); }
  static QString stored_;
};
QString PasswordHashVerify::stored_;

TEST_P(PasswordHashVerify, AcceptsOnlyTheExactPassword) {
  ASSERT_FALSE(stored_.isEmpty());
  EXPECT_EQ(crypto::VerifyPassword(GetParam().typed, stored_), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordHashVerify,
                         ::testing::Values(VerifyCase{"Exact", QStringLiteral("Clave Ñandú 1"), true},
                                           VerifyCase{"AllUpper", QStringLiteral("CLAVE ÑANDÚ 1"), false},
                                           VerifyCase{"AccentFoldedCase", QStringLiteral("Clave ñandú 1"), false},
                                           VerifyCase{"TrailingBlank", QStringLiteral("Clave Ñandú 1 "), false},
                                           VerifyCase{"LeadingBlank", QStringLiteral(" Clave Ñandú 1"), false},
                                           VerifyCase{"WithoutAccent", QStringLiteral("Clave Nandu 1"), false},
                                           VerifyCase{"Prefix", QStringLiteral("Clave Ñandú"), false},
                                           VerifyCase{"Empty", QString(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordHash, HashIsSaltedAndFitsTheUsersColumn) {
  const QString a = crypto::HashPassword(QStringLiteral("admin"));
  const QString b = crypto::HashPassword(QStringLiteral("admin"));
  ASSERT_FALSE(a.isEmpty());
  EXPECT_NE(a, b);
  EXPECT_LE(a.size(), 128);
  EXPECT_FALSE(a.contains(QStringLiteral("admin")));
  EXPECT_TRUE(crypto::VerifyPassword(QStringLiteral("admin"), a));
  EXPECT_TRUE(crypto::VerifyPassword(QStringLiteral("admin"), b));
}

TEST(PasswordHash, EmptyPasswordHasItsOwnHash) {
  const QString h = crypto::HashPassword(QString());
  ASSERT_FALSE(h.isEmpty());
  EXPECT_TRUE(crypto::VerifyPassword(QString(), h));
  EXPECT_FALSE(crypto::VerifyPassword(QStringLiteral(" "), h));
}

TEST(PasswordHash, StoredTextThatIsNoHashNeverVerifies) {
  // A plain-text password left in the column must not let anyone in, not even
  // with that same text.
  for (const QString& stored :
       {QString(), QStringLiteral("admin"), QStringLiteral("$argon2id$v=19$roto"), QString(200, QLatin1Char('x'))})
    EXPECT_FALSE(crypto::VerifyPassword(stored, stored)) << stored.toStdString();
}

}  // namespace
