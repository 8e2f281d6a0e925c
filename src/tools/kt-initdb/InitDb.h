#pragma once
// The whole job of kt-initdb: check the target, create the database and its
// schema, then load the demo business (or a generated catalogue of any size)
// in one transaction.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace initdb {

struct InitDbOptions {
  QString target;
  bool demo = false;
  // With demo: the supermarket's demo, the shop's with db/demo/super/ over it.
  bool super = false;
  int articles = -1;  // -1: the demo's own number (with demo) or no data
  bool force = false;
  // An existing database is brought up to the schema in place (its missing
  // tables, columns, indexes and views) instead of being built.
  bool upgrade = false;
  QString user;  // PostgreSQL login; empty: the driver's defaults
  QString password;
  QDate today = QDate::currentDate();  // the day the demo's offers start from
};

struct InitDbReport {
  QString target;  // as described for messages
  int tables = 0;
  int views = 0;
  double schemaSeconds = 0;
  long long articles = 0;
  long long listRows = 0;
  long long rows = 0;  // every row written
  double dataSeconds = 0;
  // Of an upgrade: the tables, columns (TABLE.COLUMN), indexes and views
  // created, the indexes those replace (dropped), and the list rows taken
  // out first.
  QStringList tablasNuevas, columnasNuevas, vistasNuevas;
  QStringList indexes;
  QStringList indexesDropped;
  QStringList removed;
};

class InitDb {
 public:
  // False with `error` set when nothing could be built or the build failed;
  // a failed build leaves no half-made database behind.
  static bool run(const InitDbOptions& options, InitDbReport* report, QString* error);
  // Gives the demo's articles the picture paths of the files written beside
  // the database (pairs of stored article code and path).
  static bool nombrarImagenes(const InitDbOptions& options, const QList<QPair<QString, QString>>& rutas,
                              QString* error);
};

}  // namespace initdb
