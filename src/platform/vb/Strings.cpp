#include "Strings.h"

#include "NumericText.h"
#include "VbError.h"

#include <algorithm>
#include <cmath>

namespace vb {

namespace {

Qt::CaseSensitivity sensitivity(Compare c) { return c == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive; }

// Code points 0x80-0x9F of Windows-1252; 0 marks the five unassigned codes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// One copy, not one per side: keys of large grids are trimmed per look-up.
QString Trim(QStringView s) {
  qsizetype i = 0;
  qsizetype n = s.size();
  while (i < n && s[i] == u' ') ++i;
  while (n > i && s[n - 1] == u' ') --n;
  return s.mid(i, n - i).toString();
}

QString LTrim(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i).toString();
}

QString RTrim(QStringView s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n).toString();
}

QString Left(QStringView s, qsizetype length) {
  if (length < 0) Raise(errInvalidProcCall);
  return s.left(length).toString();
}

QString Right(QStringView s, qsizetype length) {
  if (length < 0) Raise(errInvalidProcCall);
  return s.right(length).toString();
}

QString Mid(QStringView s, qsizetype start, qsizetype length) {
  if (start < 1 || length < -1) Raise(errInvalidProcCall);
  if (start > s.size()) return QString();
  return length < 0 ? s.mid(start - 1).toString() : s.mid(start - 1, length).toString();
}

qsizetype Len(QStringView s) { return s.size(); }
QString UCase(QStringView s) { return s.toString().toUpper(); }
QString LCase(QStringView s) { return s.toString().toLower(); }

qsizetype InStr(QStringView s, QStringView find, Compare compare) { return InStr(1, s, find, compare); }

qsizetype InStr(qsizetype start, QStringView s, QStringView find, Compare compare) {
  if (start < 1) Raise(errInvalidProcCall);
  if (start > s.size()) return 0;
  if (find.isEmpty()) return start;
  const qsizetype at = s.indexOf(find, start - 1, sensitivity(compare));
  return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(QStringView s, QStringView find, qsizetype start, Compare compare) {
  if (start == 0 || start < -1) Raise(errInvalidProcCall);
  if (start == -1) start = s.size();
  if (start > s.size()) return 0;
  if (find.isEmpty()) return start;
  if (find.size() > start) return 0;
  const qsizetype at = s.left(start).lastIndexOf(find, -1, sensitivity(compare));
  return at < 0 ? 0 : at + 1;
}

QString Replace(QStringView s, QStringView find, QStringView with, qsizetype start, qsizetype count,
                Compare compare) {
  if (start < 1 || count < -1) Raise(errInvalidProcCall);
  if (start > s.size()) return QString();
  const QStringView rest = s.mid(start - 1);
  if (find.isEmpty() || count == 0) return rest.toString();
  QString out;
  qsizetype from = 0, done = 0;
  for (;;) {
    const qsizetype at = (count >= 0 && done >= count) ? -1 : rest.indexOf(find, from, sensitivity(compare));
    if (at < 0) break;
    out += rest.mid(from, at - from);
    out += with;
    from = at + find.size();
    ++done;
  }
  out += rest.mid(from);
  return out;
}

QString Space(qsizetype n) { return String(n, u' '); }

QString String(qsizetype n, QChar c) {
  if (n < 0) Raise(errInvalidProcCall);
  return QString(n, c);
}

QString StrReverse(QStringView s) {
  QString r = s.toString();
  std::reverse(r.begin(), r.end());
  return r;
}

int StrComp(QStringView a, QStringView b, Compare compare) {
  const int c = a.compare(b, sensitivity(compare));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool EqualsNoCase(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QStringList Split(QStringView s, QStringView delimiter, int limit, Compare compare) {
  QStringList parts;
  if (s.isEmpty() || limit == 0) return parts;
  if (delimiter.isEmpty() || limit == 1) return {s.toString()};
  qsizetype from = 0;
  for (;;) {
    if (limit > 0 && parts.size() == limit - 1) break;
    const qsizetype at = s.indexOf(delimiter, from, sensitivity(compare));
    if (at < 0) break;
    parts << s.mid(from, at - from).toString();
    from = at + delimiter.size();
  }
  parts << s.mid(from).toString();
  return parts;
}

QString Join(const QStringList& parts, QStringView delimiter) { return parts.join(delimiter); }

double Val(QStringView s) {
  // Blanks, tabs and line feeds do not count anywhere in the number.
  QString t;
  t.reserve(s.size());
  for (QChar c : s)
    if (c != u' ' && c != u'\t' && c != u'\n') t += c;

  if (t.size() >= 2 && t[0] == u'&') {
    const QChar kind = t[1].toUpper();
    const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (radix == 0) return 0.0;
    qsizetype n = 2;
    while (n < t.size() && n < 2 + 11 && QStringView(u"0123456789ABCDEF").left(radix).contains(t[n].toUpper())) ++n;
    return radixValue(QStringView(t).mid(2, n - 2), radix).value_or(0.0);
  }

  QByteArray number;
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) number += char(t[i++].unicode());
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9') {
      number += char(c.unicode());
      digits = true;
    } else if (c == u'.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  if (i < t.size() && (t[i].toUpper() == u'E' || t[i].toUpper() == u'D')) {
    QByteArray exponent;
    qsizetype e = i + 1;
    if (e < t.size() && (t[e] == u'+' || t[e] == u'-')) exponent += char(t[e++].unicode());
    bool expDigits = false;
    for (; e < t.size() && t[e] >= u'0' && t[e] <= u'9'; ++e) {
      exponent += char(t[e].unicode());
      expDigits = true;
    }
    if (expDigits) number += 'e' + exponent;
  }
  bool ok = false;
  const double v = number.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

bool IsNumeric(QStringView s) { return scanNumericText(s).has_value(); }

QString Chr(int code) {
  if (code < 0 || code > 255) Raise(errInvalidProcCall);
  if (code >= 0x80 && code <= 0x9F && kCp1252High[code - 0x80] != 0) return QString(QChar(kCp1252High[code - 0x80]));
  return QString(QChar(char16_t(code)));
}

QString ChrW(int code) {
  if (code < -32768 || code > 65535) Raise(errInvalidProcCall);
  return QString(QChar(char16_t(code & 0xFFFF)));
}

int Asc(QStringView s) {
  if (s.isEmpty()) Raise(errInvalidProcCall);
  const char16_t u = s[0].unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == u) return 0x80 + i;
  return u < 0x100 ? u : '?';  // not in the code page
}

int AscW(QStringView s) {
  if (s.isEmpty()) Raise(errInvalidProcCall);
  return s[0].unicode();
}

}  // namespace vb
