#pragma once
// Makes the generated rows of the demo business from its catalogue: price
// policies, brands, the exchange rate, the users, the articles and four price
// lists (two sales lists over every active article, the purchase lists of two
// suppliers over their articles), headers and rows. Apart from the password
// hashes, the rows are the same on every run for the same article count and
// day. Amounts are exact: costs in cents, prices from the policies' mark-ups
// (retail prices with VAT, raised to the next 0.50).
#include <QDate>

namespace initdb {

class DemoCatalog;
class RowSink;

class DemoGenerator {
 public:
  static constexpr int kDemoArticles = 400;

  // `articles`: how many. Up to one per product line and brand they are an
  // even spread of those combinations; beyond, the combinations repeat with a
  // variant mark ("V2", "V3", ...). `today`: the day the current offers are
  // counted from.
  DemoGenerator(const DemoCatalog& catalog, int articles, const QDate& today);

  void generate(RowSink& sink) const;

 private:
  const DemoCatalog& catalog_;
  int articles_;
  QDate today_;
};

}  // namespace initdb
