#pragma once
// What the translator knows of column kinds, by column name (any table). Filled from the DDL it
// translates and from the catalogue of each database prepared by prepareBackend(). A name used
// with different kinds in different tables counts as unknown, except that a name that is text in
// one table and a number in another is still known never to be a date. Shared by every connection of the
// process; reads are cheap (a shared snapshot).
#include <QHash>
#include <QString>
#include <memory>

class QSqlDatabase;

namespace ado {

enum class Backend;

class SqlColumnHints {
 public:
  enum Kind : unsigned char { Unknown = 0, Text, Number, Date, Conflict, TextOrNumber };
  using Map = QHash<QString, Kind>;  // key: upper-case column name

  static Kind kindOf(const QString& column);
  static std::shared_ptr<const Map> snapshot();
  static void add(const QString& column, Kind kind);
  static void clear();
  // Kind of a T-SQL or SQLite/PostgreSQL type name ("varchar(25)", "money", "timestamp", ...).
  static Kind kindOfType(const QString& typeName);
  // Reads the columns of every table and view of the database.
  static bool loadFrom(QSqlDatabase& db, Backend backend, QString* error);
};

}  // namespace ado
