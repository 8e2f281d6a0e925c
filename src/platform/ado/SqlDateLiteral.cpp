#include "SqlDateLiteral.h"

#include <QDate>

namespace ado {

namespace {
struct Reader {
  const QString& s;
  qsizetype i = 0;
  void blanks() { while (i < s.size() && s.at(i) == u' ') ++i; }
  // 1..maxDigits digits; returns digit count (0 = none)
  int digits(int maxDigits, int* value) {
    int count = 0, v = 0;
    while (i < s.size() && count < maxDigits && s.at(i) >= u'0' && s.at(i) <= u'9') {
      v = v * 10 + (s.at(i).unicode() - u'0');
      ++i;
      ++count;
    }
    *value = v;
    return count;
  }
  bool take(char16_t c) {
    if (i < s.size() && s.at(i) == c) { ++i; return true; }
    return false;
  }
};
}  // namespace

bool SqlDateLiteral::toIso(const QString& text, QString* iso) {
  if (text.size() < 6 || text.size() > 40) return false;
  Reader r{text};
  r.blanks();
  int d = 0, m = 0, y = 0;
  if (!r.digits(2, &d) || !r.take(u'/')) return false;
  if (!r.digits(2, &m) || !r.take(u'/')) return false;
  const int yDigits = r.digits(4, &y);
  if (yDigits != 2 && yDigits != 4) return false;
  if (yDigits == 2) y += y < 50 ? 2000 : 1900;
  int hh = 0, mi = 0, ss = 0;
  r.blanks();
  if (r.i < text.size()) {
    if (!r.digits(2, &hh) || !r.take(u':') || r.digits(2, &mi) != 2) return false;
    if (r.take(u':') && r.digits(2, &ss) != 2) return false;
    if (r.take(u'.')) { int ms = 0; r.digits(3, &ms); }
    r.blanks();
    if (r.i < text.size()) {  // a.m. / p.m. / AM / PM, dots and inner blank optional
      const QString rest = text.mid(r.i).remove(u'.').remove(u' ').toLower();
      if (rest == QLatin1String("am")) { if (hh == 12) hh = 0; }
      else if (rest == QLatin1String("pm")) { if (hh < 12) hh += 12; }
      else return false;
      r.i = text.size();
    }
  }
  if (hh > 23 || mi > 59 || ss > 59) return false;
  if (!QDate::isValid(y, m, d)) return false;
  *iso = QStringLiteral("%1-%2-%3 %4:%5:%6")
             .arg(y, 4, 10, QLatin1Char('0'))
             .arg(m, 2, 10, QLatin1Char('0'))
             .arg(d, 2, 10, QLatin1Char('0'))
             .arg(hh, 2, 10, QLatin1Char('0'))
             .arg(mi, 2, 10, QLatin1Char('0'))
             .arg(ss, 2, 10, QLatin1Char('0'));
  return true;
}

}  // namespace ado
