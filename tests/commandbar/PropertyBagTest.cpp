#include "platform/ui/PropertyBag.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <gtest/gtest.h>

using ui::PropertyBag;

TEST(PropertyBag, MissingKeysGiveTheReadersDefault) {
  PropertyBag bag;
  EXPECT_EQ(bag.ReadProperty("ItemHeight", 600.0f).toFloat(), 600.0f);
  EXPECT_FALSE(bag.ReadProperty("Nada").isValid());
  bag.WriteProperty("ItemHeight", 720.0f, 520.0f);
  EXPECT_EQ(bag.ReadProperty("ITEMHEIGHT", 600.0f).toFloat(), 720.0f);
}

TEST(PropertyBag, AValueEqualToTheWritersDefaultLeavesNoEntry) {
  PropertyBag bag;
  bag.WriteProperty("Enabled", true, true);
  bag.WriteProperty("IconPx", QVariant::fromValue<qint16>(32), 32);  // numbers compare by value
  EXPECT_TRUE(bag.IsEmpty());

  bag.WriteProperty("GroupGap", 300.0f, 0.0f);
  bag.WriteProperty("groupgap", 0.0f, 0.0f);  // same key in another case: the entry goes
  EXPECT_FALSE(bag.Contains("GroupGap"));

  bag.WriteProperty("NuevoVisible", false);  // no default: always written
  bag.WriteProperty("Nombre", QString(), QString());
  EXPECT_EQ(bag.Names(), QStringList{"NuevoVisible"});
}

TEST(PropertyBag, ValuesKeepTheirTypesThroughJson) {
  PropertyBag bag;
  bag.WriteProperty("ItemHeight", 600.0f);
  bag.WriteProperty("IconPx", QVariant::fromValue<qint16>(42));
  bag.WriteProperty("NormalBackColor", QVariant::fromValue<qint32>(2763306));
  bag.WriteProperty("Horizontal", true);
  bag.WriteProperty("GroupBreakAfterTag", QStringLiteral("CERRAR"));

  bool ok = false;
  const PropertyBag read = PropertyBag::fromJson(bag.toJson(), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(read.Names(), bag.Names());
  for (const QString& name : bag.Names()) {
    EXPECT_EQ(read.ReadProperty(name).metaType(), bag.ReadProperty(name).metaType()) << name.toStdString();
    EXPECT_EQ(read.ReadProperty(name), bag.ReadProperty(name)) << name.toStdString();
  }

  const QString file = QDir(qEnvironmentVariable("ZKR_HOME")).filePath("diseno.json");
  ASSERT_TRUE(bag.save(file));
  PropertyBag loaded;
  ASSERT_TRUE(loaded.load(file));
  EXPECT_EQ(loaded.ReadProperty("normalbackcolor", 0).toInt(), 2763306);

  PropertyBag::fromJson("no es json", &ok);
  EXPECT_FALSE(ok);
}

TEST(PropertyBag, AValueThatCannotTakeTheReadersTypeIsATypeMismatch) {
  PropertyBag bag;
  bag.WriteProperty("ItemHeight", QStringLiteral("alto"));
  try {
    bag.ReadProperty("ItemHeight", 600.0f);
    FAIL() << "no error";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errTypeMismatch);
  }
  bag.WriteProperty("Gap", QStringLiteral("45"));
  EXPECT_EQ(bag.ReadProperty("Gap", 0.0f).toFloat(), 45.0f);
}
