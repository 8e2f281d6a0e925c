#pragma once
// Format(value, pattern) with the run time's pattern language: numeric
// patterns ("0", "#", ".", ",", "%", "E+", literals, up to four sections
// separated by ";"), date patterns ("dd/mm/yyyy", "hh:nn:ss", ...; "m"
// right after an hour means minutes), text patterns ("@", "&", "<", ">",
// "!") and the named formats ("Fixed", "Standard", "Short Date", ...).
#include "Regional.h"

#include <QString>

namespace vb {

class Variant;

// A pattern's "." and "," stand for the regional decimal and thousands
// separators (numberSeparators()).
// Numbers round half away from zero at the pattern's last decimal, from the
// value's 15 significant digits (7 for Single; Currency exactly). A text that
// is not a number (or date, for date patterns) comes back unchanged; Null
// gives the fourth section or the empty text. No pattern gives the CStr text.
QString Format(const Variant& value, const QString& pattern = {});

}  // namespace vb
