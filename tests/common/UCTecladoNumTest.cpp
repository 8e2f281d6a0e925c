#include "common/widgets/UCTecladoNum.h"

#include "platform/ui/VbColor.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using common::UCTecladoNum;

namespace {

constexpr long kGreen = 0xFF00;

class Keypad : public ::testing::Test {
 protected:
  Keypad() {
    QObject::connect(&k, &UCTecladoNum::ImporteCambiado, [this](const QString& t) { changes << t; });
    QObject::connect(&k, &UCTecladoNum::ImporteAceptado, [this] { ++accepted; });
    k.show();
  }

  QPushButton* key(QChar c) {
    if (c == u'.') return k.CmbBoton[10];
    if (c == u'S') return k.CmdBorrar;
    if (c == u'O') return k.CmdAceptar;
    return k.CmbBoton[c.digitValue()];
  }
  // Clicks the keys named by the characters: digits, "." the point, S "Supr", O "OK".
  void press(const QString& keys) {
    for (QChar c : keys) QTest::mouseClick(key(c), Qt::LeftButton);
  }
  QString amount() const { return k.TxtImporte->text(); }

  UCTecladoNum k;
  QStringList changes;
  int accepted = 0;
};

TEST_F(Keypad, KeysAfterOkStartANewAmountAndReportEachChange) {
  k.setImporte(QStringLiteral("7"));
  press(QStringLiteral("O"));
  ASSERT_EQ(accepted, 1);
  changes.clear();
  press(QStringLiteral("12.5"));
  EXPECT_EQ(changes, QStringList({"", "1", "12", "12.", "12.5"}));
  EXPECT_EQ(amount(), "12.5");
}

TEST_F(Keypad, PointKeyAddsOnePointOnly) {
  press(QStringLiteral("12.5."));
  EXPECT_EQ(amount(), "12.5");
  k.setImporte(QStringLiteral("12,5"));
  changes.clear();
  press(QStringLiteral("."));
  EXPECT_EQ(amount(), "12,5");
  EXPECT_TRUE(changes.isEmpty());
}

TEST_F(Keypad, SuprRemovesTheLastCharacter) {
  press(QStringLiteral("12.5S"));
  EXPECT_EQ(amount(), "12.");
  EXPECT_EQ(changes.last(), "12.");
  press(QStringLiteral("SSS"));
  EXPECT_EQ(amount(), "");
  changes.clear();
  press(QStringLiteral("S"));
  EXPECT_EQ(amount(), "");
  EXPECT_TRUE(changes.isEmpty());
}

TEST_F(Keypad, HostValueIsReplacedOrExtendedDependingOnTheEntry) {
  k.setImporte(QStringLiteral("100"));
  press(QStringLiteral("5"));
  EXPECT_EQ(amount(), "5");  // no entry had started

  press(QStringLiteral("O"));
  press(QStringLiteral("1"));
  k.setImporte(QStringLiteral("100"));
  press(QStringLiteral("5"));
  EXPECT_EQ(amount(), "1005");  // written in the middle of an entry
}

TEST_F(Keypad, OkNormalisesTheAmountThenAccepts) {
  press(QStringLiteral("012."));
  changes.clear();
  press(QStringLiteral("O"));
  EXPECT_EQ(changes, QStringList({"12"}));
  EXPECT_EQ(accepted, 1);
  press(QStringLiteral("3"));
  EXPECT_EQ(amount(), "3");

  k.setImporte(QStringLiteral("12,50"));  // a comma typed on the keyboard marks the decimals too
  press(QStringLiteral("O"));
  EXPECT_EQ(amount(), "12.5");
  EXPECT_EQ(accepted, 2);
}

// An amount that is no number, or beyond the currency range, is not accepted.
TEST_F(Keypad, OkRefusesWhatIsNoAmount) {
  for (const QString text : {"", ".", "abc", "1.2.3", "999999999999999999"}) {
    k.setImporte(text);
    changes.clear();
    press(QStringLiteral("O"));
    EXPECT_EQ(amount(), text);
    EXPECT_TRUE(changes.isEmpty()) << text.toStdString();
  }
  EXPECT_EQ(accepted, 0);
}

TEST_F(Keypad, PressedKeysAreLit) {
  const long normal = ui::vbButtonFace;
  QTest::mousePress(k.CmbBoton[7], Qt::LeftButton);
  EXPECT_EQ(UCTecladoNum::BackColor(k.CmbBoton[7]), kGreen);
  QTest::mouseRelease(k.CmbBoton[7], Qt::LeftButton);
  EXPECT_EQ(UCTecladoNum::BackColor(k.CmbBoton[7]), normal);

  QTest::mousePress(k.CmdBorrar, Qt::LeftButton);
  EXPECT_EQ(UCTecladoNum::BackColor(k.CmdBorrar), kGreen);
  QTest::mouseRelease(k.CmdBorrar, Qt::LeftButton);
  EXPECT_EQ(UCTecladoNum::BackColor(k.CmdBorrar), normal);

  QTest::keyPress(k.CmdAceptar, Qt::Key_Shift);
  EXPECT_EQ(UCTecladoNum::BackColor(k.CmdAceptar), kGreen);
  QTest::keyRelease(k.CmdAceptar, Qt::Key_Shift);
  EXPECT_EQ(UCTecladoNum::BackColor(k.CmdAceptar), normal);
}

struct TypedKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int lit;  // CmbBoton index, -1 for "Supr", -2 for none
};

class KeypadTyping : public Keypad, public ::testing::WithParamInterface<TypedKey> {};

// Keys typed into the amount box light the matching on-screen key while held.
TEST_P(KeypadTyping, LightsTheMatchingKeyWhileHeld) {
  const TypedKey t = GetParam();
  auto litKeys = [this] {
    QList<QPushButton*> lit;
    for (QPushButton* b : k.CmbBoton) {
      if (UCTecladoNum::BackColor(b) == kGreen) lit << b;
    }
    if (UCTecladoNum::BackColor(k.CmdBorrar) == kGreen) lit << k.CmdBorrar;
    return lit;
  };
  QTest::keyPress(k.TxtImporte, t.key, t.modifiers);
  const QList<QPushButton*> expected =
      t.lit == -2 ? QList<QPushButton*>() : QList<QPushButton*>({t.lit == -1 ? k.CmdBorrar : k.CmbBoton[t.lit]});
  EXPECT_EQ(litKeys(), expected);
  QTest::keyRelease(k.TxtImporte, t.key, t.modifiers);
  EXPECT_TRUE(litKeys().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadTyping,
                         ::testing::Values(TypedKey{Qt::Key_7, Qt::KeypadModifier, 7}, TypedKey{Qt::Key_0, Qt::NoModifier, 0},
                                           TypedKey{Qt::Key_9, Qt::NoModifier, 9}, TypedKey{Qt::Key_Backspace, Qt::NoModifier, -1},
                                           TypedKey{Qt::Key_Period, Qt::KeypadModifier, -2},
                                           TypedKey{Qt::Key_A, Qt::NoModifier, -2}));

TEST_F(Keypad, TypingIntoTheAmountIsReported) {
  QTest::keyClicks(k.TxtImporte, QStringLiteral("4x"));
  EXPECT_EQ(changes, QStringList({"4", "4x"}));
}

}  // namespace
