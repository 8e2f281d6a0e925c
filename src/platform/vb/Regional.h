#pragma once
// The regional number settings: the characters before the decimals and
// between thousands. CStr, CDbl, CCur, IsNumeric and Format follow them; Val
// and the texts that go into SQL never do.
#include <QChar>

class QLocale;

namespace vb {

struct NumberSeparators {
  QChar decimal = u'.';
  QChar thousands = u',';
  bool operator==(const NumberSeparators&) const = default;
};

// The separators in force; "." and "," until the program applies the
// regional ones.
NumberSeparators numberSeparators();
void setNumberSeparators(NumberSeparators separators);

// The separators of the locale, each replaced by the environment variable
// KT_DECIMAL_SEPARATOR or KT_THOUSANDS_SEPARATOR when it holds one
// character (not a digit, a sign, "&", "E" or "D"). When both would be the same
// character, the thousands separator becomes the other of "." and ",".
NumberSeparators regionalSeparators(const QLocale& locale);

// Puts in force the separators of the system's locale (LC_ALL, LC_NUMERIC,
// LANG), with the overrides above.
void applySystemSeparators();

}  // namespace vb
