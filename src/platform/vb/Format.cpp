#include "Format.h"

#include "DateTime.h"
#include "NumericText.h"
#include "Variant.h"
#include "VbError.h"

#include <QDate>
#include <array>
#include <vector>

namespace vb {

namespace {

// ---- patterns ---------------------------------------------------------------

QString namedPattern(const QString& pattern) {
  struct Named {
    const char16_t* name;
    const char16_t* pattern;
  };
  static constexpr Named kNamed[] = {
      {u"Fixed", u"0.00"},           {u"Standard", u"#,##0.00"},          {u"Percent", u"0.00%"},
      {u"Scientific", u"0.00E+00"},  {u"Short Date", u"dd/mm/yyyy"},      {u"Medium Date", u"dd-mmm-yy"},
      {u"Long Date", u"dddddd"},     {u"Long Time", u"hh:nn:ss"},         {u"Medium Time", u"hh:nn AM/PM"},
      {u"Short Time", u"hh:nn"},     {u"Yes/No", u"\"Sí\";\"Sí\";\"No\""}, {u"True/False", u"\"True\";\"True\";\"False\""},
      {u"On/Off", u"\"On\";\"On\";\"Off\""},
  };
  for (const Named& n : kNamed)
    if (pattern.compare(QStringView(n.name), Qt::CaseInsensitive) == 0) return QString::fromUtf16(n.pattern);
  return pattern;
}

bool isGeneralNumber(const QString& p) { return p.compare(u"General Number", Qt::CaseInsensitive) == 0; }
bool isGeneralDate(const QString& p) { return p.compare(u"General Date", Qt::CaseInsensitive) == 0; }

// Splits at ";" outside quotes and escapes.
QStringList sectionsOf(const QString& pattern) {
  QStringList out;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'"') quoted = !quoted;
    if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
      cur += c;
      cur += pattern[++i];
      continue;
    }
    if (!quoted && c == u';') {
      out << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  out << cur;
  return out;
}

// The characters of a section that are not quoted or escaped, for telling
// what kind of pattern it is.
QString unquoted(const QString& section) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && c == u'\\') {
      ++i;
    } else if (!quoted) {
      out += c.toLower();
    }
  }
  return out;
}

bool hasDigitPlaceholders(const QString& section) {
  const QString u = unquoted(section);
  return u.contains(u'0') || u.contains(u'#');
}

bool hasTextPlaceholders(const QString& section) {
  const QString u = unquoted(section);
  return u.contains(u'@') || u.contains(u'&');
}

bool hasDateTokens(const QString& section) {
  const QString u = unquoted(section);
  for (QChar c : u)
    if (QStringView(u"dmyhnswqc").contains(c)) return true;
  return u.contains(u"ttttt") || u.contains(u"am/pm") || u.contains(u"a/p") || u.contains(u"ampm");
}

// ---- numbers ----------------------------------------------------------------

// A non-negative decimal: 0.digits x 10^point (digits without leading zeros).
struct Decimal {
  QString digits;
  int point = 0;

  bool isZero() const { return digits.isEmpty(); }

  void normalize() {
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == u'0') ++lead;
    digits.remove(0, lead);
    point -= int(lead);
    while (digits.endsWith(u'0')) digits.chop(1);
    if (digits.isEmpty()) point = 0;
  }

  // Half away from zero, keeping `decimals` digits after the point.
  void round(int decimals) {
    const qsizetype keep = qsizetype(point) + decimals;
    if (keep >= digits.size()) return;
    if (keep < 0) {
      digits.clear();
      return;
    }
    const bool up = digits[keep] >= u'5';
    digits.truncate(keep);
    if (up) {
      qsizetype i = keep - 1;
      for (; i >= 0 && digits[i] == u'9'; --i) digits[i] = u'0';
      if (i >= 0) {
        digits[i] = QChar(digits[i].unicode() + 1);
      } else {
        digits.prepend(u'1');
        ++point;
      }
    }
    normalize();
  }

  QString integerDigits() const {
    if (point <= 0) return QString();
    QString s = digits.left(point);
    if (s.size() < point) s += QString(point - s.size(), u'0');
    return s;
  }

  QChar fractionDigit(int i) const {
    const qsizetype at = qsizetype(point) + i;
    return at >= 0 && at < digits.size() ? digits[at] : QChar(u'0');
  }
};

Decimal fromPlainText(const QString& plain) {  // "-123.45" without exponent
  Decimal d;
  QString s = plain;
  if (s.startsWith(u'-')) s.remove(0, 1);
  const qsizetype dot = s.indexOf(u'.');
  d.point = int(dot < 0 ? s.size() : dot);
  d.digits = dot < 0 ? s : s.left(dot) + s.mid(dot + 1);
  d.normalize();
  return d;
}

Decimal fromDouble(double v, int significant) {
  Decimal d;
  if (v == 0.0) return d;
  const QString e = QString::number(std::abs(v), 'e', significant - 1);  // "d.ddde+XX"
  const qsizetype ePos = e.indexOf(u'e');
  d.digits = e.left(ePos).remove(u'.');
  d.point = e.mid(ePos + 1).toInt() + 1;
  d.normalize();
  return d;
}

// The magnitude of a numeric value as decimal digits, and its sign.
struct Number {
  Decimal magnitude;
  bool negative = false;
  bool zero = true;
};

Number numberOf(const Variant& v) {
  Number n;
  switch (v.type()) {
    case VarType::Currency:
      n.magnitude = fromPlainText(v.toCurrency().toString());
      n.negative = v.toCurrency().raw() < 0;
      break;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Boolean: {
      const std::int32_t l = v.toLong();
      n.magnitude = fromPlainText(QString::number(l));
      n.negative = l < 0;
      break;
    }
    case VarType::Single: {
      const float f = v.toSingle();
      n.magnitude = fromDouble(f, 7);
      n.negative = f < 0;
      break;
    }
    case VarType::String: {
      const auto t = scanNumericText(v.toString());
      if (t && !t->plain.isEmpty()) {
        n.magnitude = fromPlainText(t->plain);
        n.negative = t->plain.startsWith(u'-') && !n.magnitude.isZero();
      } else {
        const double d = t ? t->value : 0.0;
        n.magnitude = fromDouble(d, 15);
        n.negative = d < 0;
      }
      break;
    }
    default: {
      const double d = v.toDouble();
      n.magnitude = fromDouble(d, 15);
      n.negative = d < 0;
      break;
    }
  }
  n.zero = n.magnitude.isZero();
  return n;
}

enum class Tok { Zero, Hash, Point, Comma, Percent, Exponent, Literal };

struct Token {
  Tok kind;
  QString text;  // literal text, or "E+"/"E-"/"e+"/"e-"
};

std::vector<Token> numberTokens(const QString& section) {
  std::vector<Token> toks;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    switch (c.unicode()) {
      case u'0': toks.push_back({Tok::Zero, {}}); break;
      case u'#': toks.push_back({Tok::Hash, {}}); break;
      case u'.': toks.push_back({Tok::Point, {}}); break;
      case u',': toks.push_back({Tok::Comma, {}}); break;
      case u'%': toks.push_back({Tok::Percent, {}}); break;
      case u'\\':
        if (i + 1 < section.size()) toks.push_back({Tok::Literal, QString(section[++i])});
        break;
      case u'"': {
        const qsizetype end = section.indexOf(u'"', i + 1);
        toks.push_back({Tok::Literal, section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1)});
        i = end < 0 ? section.size() : end;
        break;
      }
      case u'E':
      case u'e':
        if (i + 1 < section.size() && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
          toks.push_back({Tok::Exponent, section.mid(i, 2)});
          ++i;
          break;
        }
        [[fallthrough]];
      default: toks.push_back({Tok::Literal, QString(c)});
    }
  }
  return toks;
}

bool isDigitTok(const Token& t) { return t.kind == Tok::Zero || t.kind == Tok::Hash; }

QString formatNumberSection(const QString& section, Decimal value) {
  const std::vector<Token> toks = numberTokens(section);
  const qsizetype n = qsizetype(toks.size());
  qsizetype pointAt = -1, expAt = -1;
  for (qsizetype i = 0; i < n; ++i) {
    if (toks[i].kind == Tok::Point && pointAt < 0 && expAt < 0) pointAt = i;
    if (toks[i].kind == Tok::Exponent && expAt < 0) expAt = i;
  }
  const qsizetype intEnd = pointAt >= 0 ? pointAt : (expAt >= 0 ? expAt : n);
  const qsizetype fracEnd = expAt >= 0 ? expAt : n;

  // Commas: between digit placeholders they group thousands; right after the
  // last integer placeholder each one divides by 1,000.
  qsizetype firstDigit = -1, lastDigit = -1;
  for (qsizetype i = 0; i < intEnd; ++i)
    if (isDigitTok(toks[i])) {
      if (firstDigit < 0) firstDigit = i;
      lastDigit = i;
    }
  bool grouping = false;
  int scale = 0;
  std::vector<bool> dropComma(size_t(n), false);
  for (qsizetype i = 0; i < intEnd; ++i) {
    if (toks[i].kind != Tok::Comma) continue;
    if (firstDigit >= 0 && i > firstDigit && i < lastDigit) {
      grouping = true;
      dropComma[size_t(i)] = true;
    } else if (lastDigit >= 0 && i > lastDigit) {
      bool onlyCommasBetween = true;
      for (qsizetype k = lastDigit + 1; k < i; ++k) onlyCommasBetween = onlyCommasBetween && toks[k].kind == Tok::Comma;
      if (onlyCommasBetween) {
        ++scale;
        dropComma[size_t(i)] = true;
      }
    }
  }

  bool percent = false;
  for (const Token& t : toks) percent = percent || t.kind == Tok::Percent;
  if (!value.isZero()) value.point += (percent ? 2 : 0) - 3 * scale;

  int intPlaces = 0, intMin = 0, fracPlaces = 0, lastFracZero = -1;
  bool seenZero = false;  // digits are forced from the first "0" to the point
  for (qsizetype i = 0; i < intEnd; ++i)
    if (isDigitTok(toks[i])) {
      ++intPlaces;
      seenZero = seenZero || toks[i].kind == Tok::Zero;
      if (seenZero) ++intMin;
    }
  for (qsizetype i = intEnd + 1; i < fracEnd; ++i)
    if (isDigitTok(toks[i])) {
      if (toks[i].kind == Tok::Zero) lastFracZero = fracPlaces;
      ++fracPlaces;
    }

  // Scientific form: the mantissa keeps as many integer digits as the
  // pattern forces (at least one).
  int exponent = 0;
  if (expAt >= 0 && !value.isZero()) {
    const int mantissaDigits = std::max(1, intMin);
    exponent = value.point - mantissaDigits;
    value.point = mantissaDigits;
    value.round(fracPlaces);
    if (value.point > mantissaDigits) {  // rounding carried into a new digit
      ++exponent;
      value.point = mantissaDigits;
    }
  } else {
    value.round(fracPlaces);
  }

  QString intDigits = value.integerDigits();
  if (intDigits.size() < intMin) intDigits.prepend(QString(intMin - intDigits.size(), u'0'));
  const qsizetype extra = std::max<qsizetype>(0, intDigits.size() - intPlaces);

  const NumberSeparators sep = numberSeparators();
  QString out;
  auto emitDigit = [&](qsizetype k) {
    out += intDigits[k];
    const qsizetype fromRight = intDigits.size() - 1 - k;
    if (grouping && fromRight > 0 && fromRight % 3 == 0) out += sep.thousands;
  };

  // Integer part: digits fill the placeholders from the right; extra digits
  // go at the first placeholder.
  int place = 0;
  for (qsizetype i = 0; i < intEnd; ++i) {
    const Token& t = toks[i];
    if (isDigitTok(t)) {
      if (place == 0)
        for (qsizetype k = 0; k < extra; ++k) emitDigit(k);
      const qsizetype k = intDigits.size() - intPlaces + place;
      if (k >= 0) emitDigit(k);
      ++place;
    } else if (t.kind == Tok::Comma) {
      if (!dropComma[size_t(i)]) out += u',';
    } else if (t.kind == Tok::Percent) {
      out += u'%';
    } else if (t.kind == Tok::Literal || t.kind == Tok::Point) {
      out += t.text;
    }
  }
  if (intPlaces == 0 && !intDigits.isEmpty() && pointAt >= 0) out += intDigits;

  // Fraction part: "#" places after the last significant digit stay empty.
  if (pointAt >= 0) {
    out += sep.decimal;
    int lastSignificant = -1;
    for (int j = 0; j < fracPlaces; ++j)
      if (value.fractionDigit(j) != u'0') lastSignificant = j;
    const int showUpTo = std::max(lastSignificant, lastFracZero);
    int j = 0;
    for (qsizetype i = pointAt + 1; i < fracEnd; ++i) {
      const Token& t = toks[i];
      if (isDigitTok(t)) {
        if (j <= showUpTo) out += value.fractionDigit(j);
        ++j;
      } else if (t.kind == Tok::Percent) {
        out += u'%';
      } else if (t.kind == Tok::Comma) {
        // a comma among the decimals means nothing
      } else if (t.kind == Tok::Point) {
        // only the first point counts
      } else {
        out += t.text;
      }
    }
  }

  if (expAt >= 0) {
    const QString& e = toks[size_t(expAt)].text;
    out += e[0];
    if (exponent < 0) out += u'-';
    else if (e[1] == u'+') out += u'+';
    int expPlaces = 0, expMin = 0;
    for (qsizetype i = expAt + 1; i < n && isDigitTok(toks[i]); ++i) {
      ++expPlaces;
      if (toks[i].kind == Tok::Zero) ++expMin;
    }
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < expMin) digits.prepend(QString(expMin - digits.size(), u'0'));
    if (exponent == 0 && expMin == 0) digits.clear();
    out += digits;
    for (qsizetype i = expAt + 1 + expPlaces; i < n; ++i)
      if (toks[i].kind == Tok::Literal) out += toks[i].text;
      else if (toks[i].kind == Tok::Percent) out += u'%';
  }
  return out;
}

QString formatNumber(const QStringList& sections, const Number& num) {
  QString section = sections[0];
  bool minus = num.negative;
  if (num.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
    section = sections[1];
    minus = false;
  } else if (num.zero && sections.size() >= 3 && !sections[2].isEmpty()) {
    section = sections[2];
  }
  const QString text = formatNumberSection(section, num.magnitude);
  return minus ? u'-' + text : text;
}

// ---- dates ------------------------------------------------------------------

const std::array<const char16_t*, 12> kMonths = {u"enero", u"febrero", u"marzo",     u"abril",   u"mayo",      u"junio",
                                                 u"julio", u"agosto",  u"septiembre", u"octubre", u"noviembre", u"diciembre"};
const std::array<const char16_t*, 7> kDays = {u"domingo", u"lunes", u"martes", u"miércoles", u"jueves", u"viernes", u"sábado"};

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString formatDateSection(const QString& section, Date d) {
  const QDate day = d.date();
  const int year = Year(d), month = Month(d), dayOfMonth = Day(d);
  const int hour = Hour(d), minute = Minute(d), second = Second(d);
  const int weekday = Weekday(d);  // 1 Sunday

  const QString lower = section.toLower();
  const bool twelveHour = unquoted(section).contains(u"am/pm") || unquoted(section).contains(u"a/p") ||
                          unquoted(section).contains(u"ampm");
  const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

  QString out;
  bool afterHour = false;  // "m" right after an hour means minutes
  const qsizetype n = section.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = lower[i];
    if (QStringView(u"dywqcs").contains(c)) afterHour = false;
    auto run = [&](QChar ch) {
      qsizetype k = i;
      while (k < n && lower[k] == ch) ++k;
      return k - i;
    };
    // "x" gives the value as it is, "xx" with two digits.
    auto number = [&](int value) {
      const qsizetype r = std::min<qsizetype>(run(c), 2);
      out += r == 1 ? QString::number(value) : two(value);
      i += r;
    };
    if (section[i] == u'"') {
      const qsizetype end = section.indexOf(u'"', i + 1);
      out += section.mid(i + 1, (end < 0 ? n : end) - i - 1);
      i = end < 0 ? n : end + 1;
      continue;
    }
    if (section[i] == u'\\') {
      if (i + 1 < n) out += section[i + 1];
      i += 2;
      continue;
    }
    if (lower.mid(i, 5) == u"am/pm") {
      const bool pm = hour >= 12;
      const QString s = pm ? section.mid(i + 3, 2) : section.mid(i, 2);
      out += s;
      i += 5;
      continue;
    }
    if (lower.mid(i, 4) == u"ampm") {
      out += hour >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
      i += 4;
      continue;
    }
    if (lower.mid(i, 3) == u"a/p") {
      out += hour >= 12 ? section[i + 2] : section[i];
      i += 3;
      continue;
    }
    switch (c.unicode()) {
      case u'd': {
        const qsizetype r = std::min<qsizetype>(run(c), 6);
        if (r == 1) out += QString::number(dayOfMonth);
        else if (r == 2) out += two(dayOfMonth);
        else if (r == 3) out += QString::fromUtf16(kDays[size_t(weekday - 1)]).left(3);
        else if (r == 4) out += QString::fromUtf16(kDays[size_t(weekday - 1)]);
        else if (r == 5) out += formatDateSection(QStringLiteral("dd/mm/yyyy"), d);
        else out += formatDateSection(QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"), d);
        i += r;
        continue;
      }
      case u'm': {
        const qsizetype r = std::min<qsizetype>(run(c), 4);
        if (afterHour && r <= 2) {
          out += r == 1 ? QString::number(minute) : two(minute);
        } else if (r == 1) {
          out += QString::number(month);
        } else if (r == 2) {
          out += two(month);
        } else {
          const QString name = QString::fromUtf16(kMonths[size_t(month - 1)]);
          out += r == 3 ? name.left(3) : name;
        }
        afterHour = false;
        i += r;
        continue;
      }
      case u'y': {
        const qsizetype r = run(c);
        qsizetype used = 0;
        if (r >= 4) {
          out += QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
          used = 4;
        } else if (r >= 2) {
          out += two(year % 100);
          used = 2;
        } else {
          out += QString::number(day.dayOfYear());
          used = 1;
        }
        i += used;
        continue;
      }
      case u'h':
        number(shownHour);
        afterHour = true;
        continue;
      case u'n':
        number(minute);
        afterHour = false;
        continue;
      case u's':
        number(second);
        continue;
      case u'w': {
        const qsizetype r = std::min<qsizetype>(run(c), 2);
        if (r == 1) {
          out += QString::number(weekday);
        } else {
          const int jan1 = Weekday(Date::fromQDate(QDate(year, 1, 1)));
          out += QString::number((day.dayOfYear() + jan1 - 2) / 7 + 1);
        }
        i += r;
        continue;
      }
      case u'q':
        out += QString::number((month - 1) / 3 + 1);
        ++i;
        continue;
      case u'c':
        out += dateText(d);
        ++i;
        continue;
      case u't':
        if (run(c) >= 5) {
          out += formatDateSection(QStringLiteral("hh:nn:ss"), d);
          i += 5;
          continue;
        }
        break;
      case u'/':
        out += u'/';
        ++i;
        continue;
      case u':':
        out += u':';
        ++i;
        continue;
      default: break;
    }
    out += section[i];
    ++i;
  }
  return out;
}

// ---- texts ------------------------------------------------------------------

QString formatTextSection(const QString& section, const QString& text) {
  struct Item {
    bool placeholder;
    QChar kind;  // '@' or '&'
    QString literal;
  };
  std::vector<Item> items;
  bool leftToRight = false, upper = false, lower = false;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'@' || c == u'&') items.push_back({true, c, {}});
    else if (c == u'!') leftToRight = true;
    else if (c == u'>') upper = true, lower = false;
    else if (c == u'<') lower = true, upper = false;
    else if (c == u'\\' && i + 1 < section.size()) items.push_back({false, {}, QString(section[++i])});
    else if (c == u'"') {
      const qsizetype end = section.indexOf(u'"', i + 1);
      items.push_back({false, {}, section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1)});
      i = end < 0 ? section.size() : end;
    } else items.push_back({false, {}, QString(c)});
  }
  QString t = upper ? text.toUpper() : lower ? text.toLower() : text;
  qsizetype places = 0;
  for (const Item& it : items) places += it.placeholder ? 1 : 0;
  const qsizetype extra = std::max<qsizetype>(0, t.size() - places);

  QString out;
  qsizetype p = 0;
  for (const Item& it : items) {
    if (!it.placeholder) {
      out += it.literal;
      continue;
    }
    // Characters fill the placeholders from the right ("!": from the left);
    // the ones left over go with the first (last) placeholder.
    qsizetype k = leftToRight ? p : t.size() - places + p;
    if (!leftToRight && p == 0) out += t.left(extra);
    if (k >= 0 && k < t.size()) out += t[k];
    else if (it.kind == u'@') out += u' ';
    ++p;
    if (leftToRight && p == places) out += t.mid(places);
  }
  return out;
}

}  // namespace

QString Format(const Variant& value, const QString& patternIn) {
  if (isGeneralNumber(patternIn)) return value.isNull() ? QString() : value.toString();
  if (isGeneralDate(patternIn)) {
    if (value.isNull()) return QString();
    if (value.type() == VarType::String && !parseDate(value.toString())) return value.toString();
    return dateText(value.toDate());
  }
  const QString pattern = namedPattern(patternIn);
  if (value.isNull()) {
    const QStringList sections = sectionsOf(pattern);
    return sections.size() >= 4 ? formatTextSection(sections[3], QString()) : QString();
  }
  if (pattern.isEmpty()) return value.toString();

  const QStringList sections = sectionsOf(pattern);
  const QString& first = sections[0];
  const bool textPattern = hasTextPlaceholders(first);
  const bool numberPattern = hasDigitPlaceholders(first);
  const bool datePattern = hasDateTokens(first);

  if (textPattern) return formatTextSection(first, value.toString());

  switch (value.type()) {
    case VarType::Date:
      if (datePattern || !numberPattern) return formatDateSection(first, value.toDate());
      return formatNumber(sections, numberOf(value));
    case VarType::String: {
      const QString text = value.toString();
      if (numberPattern && scanNumericText(text)) return formatNumber(sections, numberOf(value));
      if (datePattern)
        if (const auto d = parseDate(text)) return formatDateSection(first, *d);
      return text;
    }
    default:
      if (datePattern && !numberPattern) {
        try {
          return formatDateSection(first, value.toDate());
        } catch (const VbError&) {
          // Not a date: shown as its text, as the run time does.
          return value.toString();
        }
      }
      return formatNumber(sections, numberOf(value));
  }
}

}  // namespace vb
