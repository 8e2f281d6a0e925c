#pragma once
// Reading a whole text as a number, as CDbl, CCur and IsNumeric do: blanks
// around, a sign, digits with "," between groups of three, "." as the decimal
// point, an exponent (E or D), or "&H"/"&O" radix forms.
#include <QString>
#include <optional>

namespace vb {

struct NumericText {
  double value = 0.0;
  // The number as plain decimal text ("-1234.5") when it was written without
  // exponent or radix, for exact conversion to Currency; empty otherwise.
  QString plain;
};

std::optional<NumericText> scanNumericText(QStringView text);

// Value of the digits of a "&H"/"&O" form (without the prefix) as the run
// time reads them: up to 16 bits as Integer, up to 32 bits as Long.
std::optional<double> radixValue(QStringView digits, int radix);

}  // namespace vb
