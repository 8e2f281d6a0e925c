#pragma once
// Format(value, pattern) with the run time's pattern language: numeric
// patterns ("0", "#", ".", ",", "%", "E+", literals, up to four sections
// separated by ";"), date patterns ("dd/mm/yyyy", "hh:nn:ss", ...; "m"
// right after an hour means minutes), text patterns ("@", "&", "<", ">",
// "!") and the named formats ("Fixed", "Standard", "Short Date", ...).
#include <QChar>
#include <QString>

namespace vb {

class Variant;

// The program writes numbers with "." before the decimals and "," between
// thousands (1,234.50), whatever the machine's regional settings; a pattern's
// "." and "," stand for these two characters.
struct NumberSeparators {
  QChar decimal = u'.';
  QChar thousands = u',';
};
NumberSeparators numberSeparators();
void setNumberSeparators(NumberSeparators separators);

// Numbers round half away from zero at the pattern's last decimal, from the
// value's 15 significant digits (7 for Single; Currency exactly). A text that
// is not a number (or date, for date patterns) comes back unchanged; Null
// gives the fourth section or the empty text. No pattern gives the CStr text.
QString Format(const Variant& value, const QString& pattern = {});

}  // namespace vb
