#pragma once
// The rows of a PostgreSQL result read straight from libpq's text format
// into the values and column sizes Qt's PostgreSQL driver gives for
// them (the recordsets were built on those): the driver reads a forward-only
// query one row per libpq result and converts value by value behind
// QSqlQuery::value, which cost as much as the server's work on a page.
#include <QVariant>

struct pg_result;

namespace ado {

class PgTextValues {
 public:
  // The value of a non-null cell of a column of type `oid`, as the driver
  // gives it (numeric as its exact text, the driver's high-precision form).
  static QVariant value(const char* text, int length, unsigned oid);
  // The values of type `oid` are strings (numeric and every text type).
  static bool isString(unsigned oid);
  // A value of type `oid` equal in text to the row before's may be that
  // row's value: strings, and the days and moments a sorted list repeats.
  static bool sharesRepeated(unsigned oid);

  // The column's length and precision as the driver reports them in
  // QSqlField::length() / precision().
  static void columnSize(const pg_result* r, int column, int* length, int* precision);
};

}  // namespace ado
