#pragma once
// The declared widths of PostgreSQL text columns stored as unbounded bpchar
// (varchar(n) there: see SqlTranslator.h), which the column's type no longer
// carries. The DDL translation keeps each as a column comment 'kt:width=N';
// one connection reads them once, on first need, and again after DDL or when
// it meets a table it does not know. A view's column takes the width of the
// table column it shows, found by running the view's query for its column
// origins (once per view).
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace ado {

class PgTextWidths {
 public:
  struct Origin {
    unsigned table = 0;  // pg_class oid; 0: not a plain column of a table or view
    int column = 0;      // attnum
  };
  // Where each column of the query's current result comes from (libpq's
  // PQftable / PQftablecol on the driver's result); empty when libpq cannot be
  // reached. Reads nothing from the server.
  static QList<Origin> origins(const QSqlQuery& q);

  // The declared width of the column, 0 when none is known. May query the
  // catalogue: never while a forward-only result of the connection is pending.
  int width(QSqlDatabase& db, Origin o, bool inTransaction);
  // The catalogue changed (DDL, comments): read it again on next need.
  void forget() { loaded_ = false; }

 private:
  struct Relation {
    bool view = false;
    bool resolved = false;    // a view's columns looked up
    int columns = 0;          // attnums known when read
    std::vector<int> widths;  // by attnum; 0: none declared
  };
  bool read(QSqlQuery& q, const QString& sql);
  bool load(QSqlDatabase& db);
  int widthIn(QSqlDatabase& db, Origin o, int depth);
  void resolveView(QSqlDatabase& db, unsigned view, int depth);

  bool loaded_ = false;
  bool readFailed_ = false;  // a catalogue read of the current width() call failed
  QHash<unsigned, Relation> relations_;
};

}  // namespace ado
