#pragma once
// The dynamic value of the run time: empty, null, text, numbers, dates and
// Booleans, with the conversions the system's routines rely on.
#include "Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <variant>

namespace vb {

// A date as the run time keeps it: days since 30/12/1899, time as the fraction.
struct Date {
  double serial = 0.0;
  static Date fromQDateTime(const QDateTime& dt);
  static Date fromQDate(const QDate& d);
  QDateTime toQDateTime() const;  // local time, no zone conversion
  QDate date() const;
  QTime time() const;
  auto operator<=>(const Date&) const = default;
};

enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,   // 16-bit
  Long = 3,      // 32-bit
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Boolean = 11,
};

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();
  Variant(std::int16_t v);
  Variant(std::int32_t v);
  // Wider integers: Long when they fit 32 bits, else Double.
  Variant(long v);
  Variant(long long v);
  Variant(unsigned int v);
  Variant(unsigned long v);
  Variant(unsigned long long v);
  Variant(float v);
  Variant(double v);
  Variant(Currency v);
  Variant(Date v);
  Variant(const QString& v);
  Variant(const char* v);
  Variant(bool v);
  // Other pointers would silently become Booleans.
  Variant(const void*) = delete;

  // From a database value: a null QVariant becomes Null; integers that fit
  // 32 bits become Long, wider ones Double; decimals become Currency when
  // exact at four decimals, else Double; date-times become Date.
  static Variant fromQVariant(const QVariant& v);
  QVariant toQVariant() const;

  VarType type() const;
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isNull() const { return type() == VarType::Null; }
  bool isNumeric() const;  // IsNumeric: numbers, Booleans, Empty and numeric texts
  // Held as a number (Integer, Long, Single, Double, Currency), unlike
  // isNumeric not a text of one nor Empty; Booleans (-1, 0) only when
  // `countBooleans`.
  bool isNumber(bool countBooleans = false) const;

  // Conversions as CStr, CDbl, CSng, CCur, CInt, CLng, CBool, CDate. Null
  // raises error 94; a text that is no number raises 13; out of range 6.
  // CInt/CLng round half to even. Texts of numbers follow the regional
  // separators (numberSeparators()) both ways.
  QString toString() const;
  // CStr with "." before the decimals whatever the regional settings: the
  // form numbers take in SQL and in the program's own files.
  QString invariantText() const;
  double toDouble() const;
  float toSingle() const;
  Currency toCurrency() const;
  std::int16_t toInteger() const;
  std::int32_t toLong() const;
  bool toBool() const;
  Date toDate() const;

  // Equality as the run time compares two values of the same kind (texts
  // case-sensitive, numbers by value); Null equals nothing.
  bool operator==(const Variant& o) const;

 private:
  std::variant<std::monostate, std::nullptr_t, std::int16_t, std::int32_t, float, double, Currency, Date,
               QString, bool>
      v_;
};

}  // namespace vb
