#pragma once
// Brings an existing database up to the program's schema where that can be
// done in place: the tables, columns, indexes and views its schema names and
// it lacks are created (a column is added empty, with its default). No table
// is dropped or changed; an index an earlier version made and a newer one
// of the schema replaces is dropped. The schema's views, which hold no rows, are made
// again from it, so that a view an earlier version made gives the columns a
// fresh database's does.
// A list holds an article once; the extra rows of a list that holds one
// twice (made before the rule was kept by an index) would stop the index,
// so they are taken out first: the row stored first stays, each other one
// leaves a price-history row "BAJA POR DUPLICADO" with its cost and prices,
// as a row deleted in the price-list window does, and is told in the report.
#include <QList>
#include <QString>
#include <QStringList>

namespace ado {
class Connection;
}

namespace initdb {

class SchemaBuilder;

struct UpgradeReport {
  QStringList tables;   // created
  QStringList columns;  // added, as TABLE.COLUMN
  QStringList indexes;  // created
  QStringList dropped;  // replaced by one of those
  QStringList views;    // created (missing before; the others are made again)
  // One line per list row taken out: list, type, article, its key and the key of the row kept.
  QStringList removed;
};

class SchemaUpgrade {
 public:
  explicit SchemaUpgrade(const SchemaBuilder& schema) : schema_(schema) {}
  // One transaction: all of it or nothing. False with `error` set on failure.
  bool run(ado::Connection& cn, UpgradeReport* report, QString* error) const;

 private:
  const SchemaBuilder& schema_;
};

}  // namespace initdb
