#pragma once
// Field types as ADO numbers, told from the column's declared type (SQLite,
// T-SQL), PostgreSQL's type names or ODBC's SQL types; and the conversions of
// the stored values to and from vb::Variant by field type.
#include "BackendChoice.h"

#include <QString>

class QDateTime;
class QVariant;
namespace vb {
class Variant;
}

namespace ado {

struct FieldInfo;

class FieldType {
 public:
  using Kind = BackendChoice::Kind;

  // "varchar(25)", "nvarchar(max)", "money", "decimal(18,4)", "datetime", "INTEGER", ...;
  // an empty text leaves the type to be told from the values.
  static void fromDeclared(const QString& declared, FieldInfo& f);
  // PostgreSQL type name ("int4", "varchar", "citext", "numeric", ...) with Qt's
  // length and precision of the result column (characters; digits and scale).
  static void fromPostgres(const QString& typeName, int length, int precision, FieldInfo& f);
  // ODBC SQL type (SQL_VARCHAR, SQL_INTEGER, ...).
  static void fromOdbc(int sqlType, int length, int precision, FieldInfo& f);
  // A column without declared type takes the type of its first value; its
  // numbers are read each as it is (see toVariant).
  static void fromValue(const QVariant& v, FieldInfo& f);

  // The type the columns schema reports (OLE DB's DBTYPE: no "var"/"long" kinds).
  static int schemaType(int adoType);

  static bool isText(int adoType);
  static bool isDate(int adoType);
  static bool isNumeric(int adoType);  // numbers, currency and Booleans
  static bool isLong(int adoType);     // long texts and long binaries

  // The stored value as the program reads it: Null for a database null.
  static vb::Variant toVariant(const QVariant& raw, const FieldInfo& f);
  // The value to store or bind for a value the program assigned.
  static QVariant toStorage(const vb::Variant& v, const FieldInfo& f, Kind kind);
  // A text to store or bind: never a null QString, which Qt binds as NULL
  // (the run time's empty text is '', only Null is NULL).
  static QVariant storedText(const QString& s);
  // Field.ActualSize: characters of a text, bytes of the others; 0 for null.
  static long actualSize(const QVariant& raw, const FieldInfo& f);
  // Order of two stored values for Sort and Filter: null first, texts
  // without regard to case and trailing blanks, numbers and dates by value.
  static int compare(const QVariant& a, const QVariant& b, const FieldInfo& f);
  // The stored text of a date as SQLite keeps it ("yyyy-MM-dd HH:mm:ss").
  static QString sqliteDateText(const QDateTime& dt);
};

}  // namespace ado
