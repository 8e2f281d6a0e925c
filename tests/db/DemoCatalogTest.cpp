#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "tools/kt-initdb/DemoCatalog.h"

namespace {

using initdb::DemoCatalog;

const QString kHeader =
    QStringLiteral("marca 1 = UNO\nmarca 2 = DOS\n[rubro=3 familia=0101 unidad=1 iva=21 proveedor=P marcas=1,2]\n");

TEST(DemoCatalog, ReadsSectionsAndLineOptions) {
  QString error;
  const DemoCatalog cat =
      DemoCatalog::parse(kHeader + QStringLiteral("# a comment\n"
                                                  "550.25 | HARINA | 1 KG\n"
                                                  "[familia=0102 marcas=2]\n"
                                                  "48.5 | TALADRO | UNIDAD | moneda=2 iva=10.5 unidad=4 pesable\n"),
                         &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_EQ(cat.lines().size(), 2);
  ASSERT_EQ(cat.brands().size(), 2);
  EXPECT_EQ(cat.brandName(QStringLiteral("   2")), QStringLiteral("DOS"));

  const initdb::ProductLine& a = cat.lines().at(0);
  EXPECT_EQ(a.rubro, QStringLiteral("   3"));
  EXPECT_EQ(a.familia, QStringLiteral("0101"));
  EXPECT_EQ(a.unidad, QStringLiteral("   1"));
  EXPECT_EQ(a.marcas, (QStringList{QStringLiteral("   1"), QStringLiteral("   2")}));
  EXPECT_EQ(a.costo, *vb::Currency::parse(u"550.25"));
  EXPECT_EQ(a.iva, vb::Currency::fromInt(21));
  EXPECT_EQ(a.moneda, 1);
  EXPECT_FALSE(a.pesable);

  // A section changes only what it names; line options only their line.
  const initdb::ProductLine& b = cat.lines().at(1);
  EXPECT_EQ(b.rubro, QStringLiteral("   3"));
  EXPECT_EQ(b.familia, QStringLiteral("0102"));
  EXPECT_EQ(b.marcas, QStringList{QStringLiteral("   2")});
  EXPECT_EQ(b.unidad, QStringLiteral("   4"));
  EXPECT_EQ(b.iva, *vb::Currency::parse(u"10.5"));
  EXPECT_EQ(b.moneda, 2);
  EXPECT_TRUE(b.pesable);
}

TEST(DemoCatalog, RefusesMalformedLinesNamingThem) {
  struct Case {
    QString body;
    const char* reason;
  };
  const Case cases[] = {
      {QStringLiteral("abc | HARINA | 1 KG\n"), "costo"},
      {QStringLiteral("-5 | HARINA | 1 KG\n"), "costo"},
      {QStringLiteral("550 | HARINA\n"), "presentación"},
      {QStringLiteral("550 | HARINA | 1 KG | color=rojo\n"), "opción"},
      {QStringLiteral("550 | HARINA | 1 KG | rubro=2\n"), "opción"},
      {QStringLiteral("[marcas=9]\n550 | HARINA | 1 KG\n"), "marca"},
      {QStringLiteral("[rubro=A1]\n"), "rubro"},
      {QStringLiteral("[rubro=1\n"), "]"},
  };
  for (const Case& c : cases) {
    QString error;
    const DemoCatalog cat = DemoCatalog::parse(kHeader + c.body, &error);
    EXPECT_TRUE(cat.lines().isEmpty()) << c.body.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("línea"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
  }
  QString error;
  EXPECT_TRUE(DemoCatalog::parse(QStringLiteral("650 | FIDEOS | 500 G\n"), &error).lines().isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("línea 1"))) << error.toStdString();
}

TEST(DemoCatalog, TheShippedCatalogueIsComplete) {
  QFile f(QStringLiteral(":/db/demo/articulos.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QString error;
  const DemoCatalog cat = DemoCatalog::parse(QString::fromUtf8(f.readAll()), &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  qsizetype combinations = 0;
  QSet<QString> rubros;
  for (const initdb::ProductLine& l : cat.lines()) {
    combinations += l.marcas.size();
    rubros.insert(l.rubro);
  }
  EXPECT_GE(rubros.size(), 8);
  EXPECT_GE(combinations, 400);  // room for the demo's articles without repeating one
}

}  // namespace
