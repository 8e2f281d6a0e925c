#include "platform/ui/ControlArray.h"
#include "platform/vb/ErrorOf.h"

#include <QFont>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A data window's text boxes with gaps in their indexes.
class TxtFields : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<int, TextBoxData> boxes[] = {
        {7, {QStringLiteral("SQL"), {}, 0}},
        {0, {QStringLiteral("IdLista"), QStringLiteral("LISTAS"), 4}},
        {3, {QStringLiteral("CuentaProveedor"), QStringLiteral("PROVEEDORES"), 10}},
    };
    for (const auto& [index, data] : boxes) {
      auto* box = new QLineEdit(&window);
      box->setObjectName(QStringLiteral("txtFields"));
      SetTextBoxData(box, data);
      txtFields.Add(index, box);
    }
  }
  QWidget window;
  ControlArray<QLineEdit> txtFields;
};

TEST_F(TxtFields, SparseIndexesCountBoundsAndOrder) {
  EXPECT_EQ(txtFields.Count(), 3);
  EXPECT_EQ(txtFields.LBound(), 0);
  EXPECT_EQ(txtFields.UBound(), 7);
  QStringList fields;
  for (QLineEdit* box : txtFields) fields << DataField(box);
  EXPECT_EQ(fields, (QStringList{"IdLista", "CuentaProveedor", "SQL"}));
  EXPECT_EQ(txtFields.Indices(), (std::vector<int>{0, 3, 7}));
  EXPECT_EQ(txtFields[3], txtFields(3));
  EXPECT_EQ(txtFields[3]->property("Index").toInt(), 3);
  EXPECT_EQ(txtFields.IndexOf(txtFields[7]), 7);
  EXPECT_EQ(txtFields.IndexOf(&window), -1);
  EXPECT_FALSE(txtFields.Exists(5));
  EXPECT_EQ(errorOf([&] { txtFields[5]; }), 340);
  EXPECT_EQ(errorOf([&] { txtFields.Add(3, new QLineEdit(&window)); }), 360);
}

TEST_F(TxtFields, LookupByDataFieldIgnoresCase) {
  EXPECT_EQ(txtFields.IndexOfDataField(QStringLiteral("CUENTAPROVEEDOR")), 3);
  EXPECT_EQ(txtFields.ByDataField(QStringLiteral("idlista")), txtFields[0]);
  EXPECT_EQ(txtFields.ByDataField(QStringLiteral("Precio")), nullptr);
  EXPECT_EQ(txtFields.IndexOfDataField(QStringLiteral("Precio")), -1);
  EXPECT_EQ(Tag(txtFields[3]), QStringLiteral("PROVEEDORES"));
  EXPECT_EQ(MaxLength(txtFields[3]), 10);
  EXPECT_EQ(MaxLength(txtFields[7]), 0);  // no limit
  EXPECT_EQ(txtFields[7]->maxLength(), 32767);
}

// The binding is read back as it stands now, whichever way it was last set,
// and a control made where a deleted one stood has only its own.
TEST_F(TxtFields, BindingReadsFollowEveryChange) {
  QLineEdit* box = txtFields[3];
  EXPECT_EQ(DataField(box), QStringLiteral("CuentaProveedor"));
  box->setProperty("DataField", QStringLiteral("Cuenta"));
  SetTag(box, QStringLiteral("CUENTAS"));
  EXPECT_EQ(DataField(box), QStringLiteral("Cuenta"));
  EXPECT_EQ(Tag(box), QStringLiteral("CUENTAS"));
  box->setProperty("Tag", QVariant());
  EXPECT_EQ(Tag(box), QString());
  EXPECT_EQ(txtFields.IndexOfDataField(QStringLiteral("cuenta")), 3);

  for (int i = 0; i < 20; ++i) {
    delete txtFields[7];
    auto* fresh = new QLineEdit(&window);
    txtFields.Add(7, fresh);
    EXPECT_EQ(DataField(fresh), QString());
    SetDataField(fresh, QStringLiteral("SQL"));
    EXPECT_EQ(DataField(fresh), QStringLiteral("SQL"));
  }
}

TEST_F(TxtFields, LoadCopiesTheLowestElementHiddenAndUnloadRemovesIt) {
  QFont big;
  big.setPointSize(14);
  txtFields[0]->setFont(big);
  txtFields[0]->setGeometry(10, 20, 100, 22);
  window.show();

  QLineEdit* loaded = txtFields.Load(5);
  EXPECT_EQ(loaded->parentWidget(), &window);
  EXPECT_FALSE(loaded->isVisible());
  EXPECT_EQ(loaded->geometry(), QRect(10, 20, 100, 22));
  EXPECT_EQ(loaded->font().pointSize(), 14);
  EXPECT_EQ(DataField(loaded), QStringLiteral("IdLista"));
  EXPECT_EQ(Tag(loaded), QStringLiteral("LISTAS"));
  EXPECT_EQ(MaxLength(loaded), 4);
  EXPECT_EQ(loaded->property("Index").toInt(), 5);
  EXPECT_EQ(txtFields.Count(), 4);
  EXPECT_EQ(txtFields.Indices(), (std::vector<int>{0, 3, 5, 7}));

  EXPECT_EQ(errorOf([&] { txtFields.Load(5); }), 360);
  EXPECT_EQ(errorOf([&] { txtFields.Unload(3); }), 362);  // made with the window
  txtFields.Unload(5);
  EXPECT_FALSE(txtFields.Exists(5));
  EXPECT_EQ(errorOf([&] { txtFields.Unload(5); }), 340);
}

TEST_F(TxtFields, ElementsDestroyedElsewhereAreGone) {
  delete txtFields[3];
  EXPECT_FALSE(txtFields.Exists(3));
  EXPECT_EQ(txtFields.Count(), 2);
  EXPECT_EQ(txtFields.IndexOfDataField(QStringLiteral("CuentaProveedor")), -1);
  int n = 0;
  for (QLineEdit* box : txtFields) n += box ? 1 : 0;
  EXPECT_EQ(n, 2);
}

TEST(ControlArray, EmptyArrayBoundsLetLoopsRunNoTimes) {
  ControlArray<QLineEdit> none;
  EXPECT_EQ(none.Count(), 0);
  EXPECT_LT(none.UBound(), none.LBound());
  EXPECT_EQ(errorOf([&] { none.Load(1); }), 340);  // nothing to copy from
}

TEST(ControlData, MaxLengthZeroIsUnlimitedAndNegativeIsRefused) {
  QLineEdit box;
  SetMaxLength(&box, 3);
  box.setText(QStringLiteral("abcdef"));
  EXPECT_EQ(box.text(), QStringLiteral("abc"));
  SetMaxLength(&box, 0);
  EXPECT_EQ(MaxLength(&box), 0);
  box.setText(QString(500, QLatin1Char('x')));
  EXPECT_EQ(box.text().size(), 500);
  EXPECT_EQ(errorOf([&] { SetMaxLength(&box, -1); }), 380);
}

}  // namespace
