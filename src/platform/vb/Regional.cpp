#include "Regional.h"

#include <QLocale>

namespace vb {

namespace {

NumberSeparators& current() {
  static NumberSeparators s;
  return s;
}

// The first character of the locale's text ("" when it has none).
QChar firstOf(const QString& text) { return text.isEmpty() ? QChar() : text.front(); }

QChar overridden(const char* variable, QChar fallback) {
  const QString value = qEnvironmentVariable(variable);
  if (value.size() != 1) {
    if (!value.isEmpty()) qWarning("%s: one character expected, \"%s\" ignored", variable, qUtf8Printable(value));
    return fallback;
  }
  const QChar c = value.front();
  if (c.isDigit() || c == u'+' || c == u'-' || c == u'&' || c.toUpper() == u'E' || c.toUpper() == u'D') {
    qWarning("%s: \"%s\" cannot separate numbers, ignored", variable, qUtf8Printable(value));
    return fallback;
  }
  return c;
}

}  // namespace

NumberSeparators numberSeparators() { return current(); }
void setNumberSeparators(NumberSeparators separators) { current() = separators; }

NumberSeparators regionalSeparators(const QLocale& locale) {
  NumberSeparators s;
  s.decimal = overridden("KT_DECIMAL_SEPARATOR", firstOf(locale.decimalPoint()));
  s.thousands = overridden("KT_THOUSANDS_SEPARATOR", firstOf(locale.groupSeparator()));
  if (s.decimal.isNull()) s.decimal = u'.';
  if (s.thousands.isNull() || s.thousands == s.decimal) s.thousands = s.decimal == u',' ? u'.' : u',';
  return s;
}

void applySystemSeparators() { setNumberSeparators(regionalSeparators(QLocale::system())); }

}  // namespace vb
