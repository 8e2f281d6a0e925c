#pragma once
// Reading a whole text as a number, as CDbl, CCur and IsNumeric do: blanks
// around, a sign, digits with the regional thousands separator between groups
// of three, the regional decimal separator, an exponent (E or D), or
// "&H"/"&O" radix forms.
#include "Regional.h"

#include <QString>
#include <optional>

namespace vb {

struct NumericText {
  double value = 0.0;
  // The number as plain decimal text ("-1234.5") when it was written without
  // exponent or radix, for exact conversion to Currency; empty otherwise.
  QString plain;
};

// With the separators in force. Where the decimal separator is not ".", a
// text that does not read with them is read once more with "." as the
// decimal point and no grouping, so that "12.5" from a file or the database
// is still twelve and a half (while "1.500" is fifteen hundred).
std::optional<NumericText> scanNumericText(QStringView text);
std::optional<NumericText> scanNumericText(QStringView text, NumberSeparators separators);

// Value of the digits of a "&H"/"&O" form (without the prefix) as the run
// time reads them: up to 16 bits as Integer, up to 32 bits as Long.
std::optional<double> radixValue(QStringView digits, int radix);

}  // namespace vb
