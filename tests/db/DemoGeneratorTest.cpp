#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include "platform/crypto/PasswordHash.h"
#include "platform/vb/Variant.h"
#include "tools/kt-initdb/DemoCatalog.h"
#include "tools/kt-initdb/DemoGenerator.h"
#include "tools/kt-initdb/RowSink.h"

namespace {

using initdb::DemoCatalog;
using initdb::DemoGenerator;
using vb::Currency;

// Keeps every generated row, by table.
struct Tables : initdb::RowSink {
  struct Table {
    QStringList columns;
    QList<QList<vb::Variant>> rows;
    int col(const char* name) const { return static_cast<int>(columns.indexOf(QString::fromLatin1(name))); }
  };
  QHash<QString, Table> tables;
  QString current;
  void begin(const QString& table, const QStringList& columns) override {
    current = table;
    tables[table].columns = columns;
  }
  void row(const QList<vb::Variant>& values) override {
    ASSERT_EQ(values.size(), tables[current].columns.size()) << current.toStdString();
    tables[current].rows.append(values);
  }
  void end() override {}
  const Table& operator[](const char* name) const { return tables.find(QString::fromLatin1(name)).value(); }
};

const DemoCatalog& catalog() {
  static const DemoCatalog cat = [] {
    QFile f(QStringLiteral(":/db/demo/articulos.txt"));
    f.open(QIODevice::ReadOnly);
    QString error;
    return DemoCatalog::parse(QString::fromUtf8(f.readAll()), &error);
  }();
  return cat;
}

Tables generate(int articles) {
  Tables t;
  DemoGenerator(catalog(), articles, QDate(2025, 6, 15)).generate(t);
  return t;
}

// Row of each article, by its code.
QHash<QString, int> rowsByCode(const Tables::Table& articles) {
  QHash<QString, int> out;
  for (int i = 0; i < articles.rows.size(); ++i) out.insert(articles.rows[i][articles.col("IDARTICULO")].toString(), i);
  return out;
}

bool validEan13(const QString& code) {
  if (code.size() != 13) return false;
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
  return (10 - sum % 10) % 10 == code.at(12).digitValue();
}

TEST(DemoGenerator, SameRowsOnEveryRunButFreshSalts) {
  const Tables a = generate(DemoGenerator::kDemoArticles);
  const Tables b = generate(DemoGenerator::kDemoArticles);
  ASSERT_EQ(a.tables.keys().size(), b.tables.keys().size());
  for (auto it = a.tables.begin(); it != a.tables.end(); ++it) {
    const auto& other = b.tables[it.key()];
    ASSERT_EQ(it->rows.size(), other.rows.size()) << it.key().toStdString();
    for (qsizetype r = 0; r < it->rows.size(); ++r)
      for (qsizetype c = 0; c < it->columns.size(); ++c) {
        if (it.key() == QLatin1String("TA_USUARIOS") && it->columns[c] == QLatin1String("PASSWORD")) continue;
        ASSERT_TRUE(it->rows[r][c] == other.rows[r][c] || (it->rows[r][c].isNull() && other.rows[r][c].isNull()))
            << it.key().toStdString() << " " << it->columns[c].toStdString() << " row " << r;
      }
  }
  const auto& ua = a["TA_USUARIOS"];
  EXPECT_NE(ua.rows[0][ua.col("PASSWORD")].toString(), b["TA_USUARIOS"].rows[0][ua.col("PASSWORD")].toString());
}

TEST(DemoGenerator, UsersHaveHashedPasswords) {
  const Tables t = generate(10);
  const auto& u = t["TA_USUARIOS"];
  ASSERT_EQ(u.rows.size(), 2);
  const struct {
    const char* user;
    const char* password;
    bool admin;
  } expected[] = {{"ADMIN", "admin", true}, {"CAJERO", "cajero", false}};
  for (int i = 0; i < 2; ++i) {
    const QString stored = u.rows[i][u.col("PASSWORD")].toString();
    EXPECT_EQ(u.rows[i][u.col("NOMBRE")].toString(), QLatin1String(expected[i].user));
    EXPECT_NE(stored, QLatin1String(expected[i].password));
    EXPECT_TRUE(crypto::VerifyPassword(QLatin1String(expected[i].password), stored));
    EXPECT_EQ(u.rows[i][u.col("ADMINISTRADOR")].toLong(), expected[i].admin ? 1 : 0);
  }
}

TEST(DemoGenerator, ArticlesHaveUniqueCodesAndValidBarcodes) {
  for (int n : {DemoGenerator::kDemoArticles, 1500}) {  // a spread choice, and repeated combinations
    const Tables t = generate(n);
    const auto& a = t["V_MA_ARTICULOS"];
    ASSERT_EQ(a.rows.size(), n);
    QSet<QString> codes, descriptions, barcodes;
    for (const auto& row : a.rows) {
      const QString code = row[a.col("IDARTICULO")].toString();
      EXPECT_EQ(code.size(), 25);
      EXPECT_EQ(code, DemoCatalog::formatCode(code, 25));  // digits right-aligned
      codes.insert(code);
      descriptions.insert(row[a.col("DESCRIPCION")].toString());
      const vb::Variant ean = row[a.col("CODIGOBARRA")];
      if (row[a.col("PESABLE")].toLong() == 1) {
        // Sold by weight: the scale's code, the article's number in five digits.
        EXPECT_EQ(ean.toString(), DemoCatalog::formatCode(code.trimmed().rightJustified(5, u'0'), 25));
        barcodes.insert(ean.toString());
      } else if (!ean.isNull()) {
        EXPECT_TRUE(validEan13(ean.toString().trimmed())) << ean.toString().toStdString();
        // Stored as the look-ups compare it: digits right-aligned to 25.
        EXPECT_EQ(ean.toString(), DemoCatalog::formatCode(ean.toString(), 25));
        barcodes.insert(ean.toString());
      } else {
        EXPECT_EQ(row[a.col("PESABLE")].toLong(), 1);  // only articles sold by weight go without
      }
      EXPECT_GT(row[a.col("COSTO")].toCurrency(), Currency());
    }
    EXPECT_EQ(codes.size(), n);
    EXPECT_EQ(descriptions.size(), n);
    qsizetype withBarcode = 0;
    for (const auto& row : a.rows) withBarcode += row[a.col("CODIGOBARRA")].isNull() ? 0 : 1;
    EXPECT_EQ(barcodes.size(), withBarcode);
  }
}

TEST(DemoGenerator, ListRowsBelongToKnownListsAndArticles) {
  const Tables t = generate(DemoGenerator::kDemoArticles);
  const auto& a = t["V_MA_ARTICULOS"];
  const QHash<QString, int> articleRow = rowsByCode(a);

  const auto& cab = t["V_TARIFARIOCAB"];
  QSet<QString> lists;
  int purchase = 0, sales = 0;
  for (const auto& row : cab.rows) {
    const QString type = row[cab.col("TIPOLISTA")].toString();
    lists.insert(row[cab.col("IDLISTA")].toString() + QLatin1Char('|') + type);
    (type == QLatin1String("C") ? purchase : sales)++;
  }
  EXPECT_EQ(purchase, 2);
  EXPECT_EQ(sales, 2);

  const auto& l = t["V_TARIFARIO"];
  QSet<QString> keys;
  for (const auto& row : l.rows) {
    const QString list = row[l.col("IDLISTA")].toString() + QLatin1Char('|') + row[l.col("TIPOLISTA")].toString();
    EXPECT_TRUE(lists.contains(list)) << list.toStdString();
    const QString code = row[l.col("IDARTICULO")].toString();
    if (code.trimmed().isEmpty()) {
      // A supplier's item the master lacks: only on purchase lists, with its supplier code.
      EXPECT_EQ(row[l.col("TIPOLISTA")].toString(), QLatin1String("C"));
      EXPECT_FALSE(row[l.col("IDARTICULOPROVEEDOR")].toString().isEmpty());
      continue;
    }
    ASSERT_TRUE(articleRow.contains(code)) << code.toStdString();
    EXPECT_FALSE(keys.contains(list + code)) << "repeated " << (list + code).toStdString();
    keys.insert(list + code);
    const auto& art = a.rows[articleRow.value(code)];
    // A suspended article is not sold; its supplier still lists it.
    if (row[l.col("TIPOLISTA")].toString() == QLatin1String("V")) {
      EXPECT_EQ(art[a.col("SUSPENDIDO")].toLong(), 0);
    }
    if (row[l.col("TIPOLISTA")].toString() == QLatin1String("C")) {
      EXPECT_EQ(row[l.col("CUENTAPROVEEDOR")].toString(), art[a.col("CUENTAPROVEEDOR")].toString());
    }
  }
}

TEST(DemoGenerator, RetailPricesIncludeMarkupAndVatRoundedUpToHalfPesos) {
  const Tables t = generate(DemoGenerator::kDemoArticles);
  const auto& a = t["V_MA_ARTICULOS"];
  const QHash<QString, int> articleRow = rowsByCode(a);
  const auto& l = t["V_TARIFARIO"];
  int retail = 0;
  for (const auto& row : l.rows) {
    if (row[l.col("IDLISTA")].toString() != QLatin1String("   1")) continue;
    ++retail;
    EXPECT_EQ(row[l.col("CONIVA")].toLong(), 1);
    const auto& art = a.rows[articleRow.value(row[l.col("IDARTICULO")].toString())];
    // The master holds the price without VAT; the retail list that price
    // with VAT, raised to the next multiple of 0.50 (never lowered). Both
    // start from the cost: the master's own rise to 0.50 (with its VAT) is
    // not in the list's.
    const Currency net = art[a.col("PRECIO1")].toCurrency();
    const Currency vat = art[a.col("TASAIVA")].toCurrency();
    const Currency withVat = net + net * vat / Currency::fromInt(100);
    const Currency price = row[l.col("PRECIO1")].toCurrency();
    EXPECT_EQ(price.raw() % 5000, 0) << price.toString().toStdString();
    EXPECT_GE(price + Currency::fromRaw(100) + Currency::fromRaw(5000) * (Currency::fromInt(1) + vat / Currency::fromInt(100)),
              withVat)
        << price.toString().toStdString();
    EXPECT_LT(price - Currency::fromRaw(5000), withVat + Currency::fromRaw(100)) << price.toString().toStdString();
    EXPECT_EQ(row[l.col("COSTO")].toCurrency(), art[a.col("COSTO")].toCurrency());
  }
  EXPECT_GT(retail, 350);
}

}  // namespace
