#include "DateTime.h"

#include "Math.h"
#include "Variant.h"
#include "VbError.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vb {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kSecPerDay = 86400;

QDate epoch() { return QDate(1899, 12, 30); }

// A serial's day and time of day: the day part is truncated toward zero and
// the fraction is the time whatever the sign (-1.25 is 29/12/1899 06:00).
struct Split {
  std::int64_t days = 0;
  std::int64_t units = 0;  // of the time of day
};

Split split(double serial, std::int64_t unitsPerDay) {
  Split s;
  if (!std::isfinite(serial)) serial = 0.0;
  serial = std::clamp(serial, -1e9, 1e9);  // far beyond the valid dates; keeps the casts defined
  const double whole = std::trunc(serial);
  s.days = std::int64_t(whole);
  s.units = std::llround(std::fabs(serial - whole) * double(unitsPerDay));
  if (s.units >= unitsPerDay) {
    s.units -= unitsPerDay;
    s.days += 1;  // the next calendar day, whatever the sign
  }
  return s;
}

double serialOf(std::int64_t days, double fraction) {
  return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// A continuous count of units since the epoch, so that arithmetic on
// negative serials works like on positive ones.
std::int64_t linear(double serial, std::int64_t unitsPerDay) {
  const Split s = split(serial, unitsPerDay);
  return s.days * unitsPerDay + s.units;
}

Date fromLinear(std::int64_t total, std::int64_t unitsPerDay) {
  // floor division: the day is the calendar day, the remainder its time.
  std::int64_t days = total / unitsPerDay;
  std::int64_t rem = total % unitsPerDay;
  if (rem < 0) {
    rem += unitsPerDay;
    --days;
  }
  return Date{serialOf(days, double(rem) / double(unitsPerDay))};
}

QDate dayOf(Date d) { return epoch().addDays(split(d.serial, kSecPerDay).days); }
std::int64_t secondOfDay(Date d) { return split(d.serial, kSecPerDay).units; }

void checkRange(const QDate& d) {
  if (!d.isValid() || d.year() < 100 || d.year() > 9999) Raise(errInvalidProcCall);
}

int expandYear(int year) {
  if (year >= 0 && year <= 29) return 2000 + year;
  if (year >= 30 && year <= 99) return 1900 + year;
  return year;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

enum class Interval { Year, Quarter, Month, Day, Week, CalendarWeek, Hour, Minute, Second };

Interval intervalOf(QStringView text) {
  const QString t = text.toString().trimmed().toLower();
  if (t == u"yyyy") return Interval::Year;
  if (t == u"q") return Interval::Quarter;
  if (t == u"m") return Interval::Month;
  if (t == u"y" || t == u"d") return Interval::Day;
  if (t == u"w") return Interval::Week;
  if (t == u"ww") return Interval::CalendarWeek;
  if (t == u"h") return Interval::Hour;
  if (t == u"n") return Interval::Minute;
  if (t == u"s") return Interval::Second;
  Raise(errInvalidProcCall);
}

Date withDay(const QDate& day, Date timeOf) {
  checkRange(day);
  const Split s = split(timeOf.serial, kMsPerDay);
  return Date{serialOf(epoch().daysTo(day), double(s.units) / double(kMsPerDay))};
}

}  // namespace

// ---- Date -----------------------------------------------------------------

Date Date::fromQDateTime(const QDateTime& dt) {
  if (!dt.isValid()) return Date{};
  return Date{serialOf(epoch().daysTo(dt.date()), double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay))};
}

Date Date::fromQDate(const QDate& d) {
  if (!d.isValid()) return Date{};
  return Date{double(epoch().daysTo(d))};
}

QDateTime Date::toQDateTime() const { return QDateTime(date(), time()); }

QDate Date::date() const { return epoch().addDays(split(serial, kMsPerDay).days); }

QTime Date::time() const { return QTime::fromMSecsSinceStartOfDay(int(split(serial, kMsPerDay).units)); }

// ---- current time ---------------------------------------------------------

Date Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QTime t = now.time();
  return Date::fromQDateTime(QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second())));
}

Date Today() { return Date::fromQDate(QDate::currentDate()); }

Date Time() {
  const QTime t = QTime::currentTime();
  return Date{double(QTime(t.hour(), t.minute(), t.second()).msecsSinceStartOfDay()) / double(kMsPerDay)};
}

double Timer() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

// ---- construction and arithmetic -----------------------------------------

Date DateSerial(int year, int month, int day) {
  const std::int64_t months = std::int64_t(expandYear(year)) * 12 + (month - 1);
  const std::int64_t y = floorDiv(months, 12);
  const int m = int(months - y * 12) + 1;
  if (y < 100 || y > 9999) Raise(errInvalidProcCall);
  const QDate d = QDate(int(y), m, 1).addDays(std::int64_t(day) - 1);
  checkRange(d);
  return Date::fromQDate(d);
}

Date TimeSerial(int hour, int minute, int second) {
  const std::int64_t total = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
  return fromLinear(total, kSecPerDay);
}

Date DateAdd(QStringView interval, double number, Date date) {
  if (!(std::fabs(number) < 1e12)) Raise(errInvalidProcCall);
  const std::int64_t n = std::int64_t(Round(number));
  const Interval unit = intervalOf(interval);
  const auto checked = [](Date d) {
    checkRange(d.date());
    return d;
  };
  switch (unit) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
      const std::int64_t months = n * (unit == Interval::Year ? 12 : unit == Interval::Quarter ? 3 : 1);
      if (std::abs(months) > 12 * 10000) Raise(errInvalidProcCall);
      return withDay(date.date().addMonths(int(months)), date);
    }
    case Interval::Day: return withDay(date.date().addDays(n), date);
    case Interval::Week:
    case Interval::CalendarWeek: return withDay(date.date().addDays(n * 7), date);
    case Interval::Hour: return checked(fromLinear(linear(date.serial, kMsPerDay) + n * 3600000, kMsPerDay));
    case Interval::Minute: return checked(fromLinear(linear(date.serial, kMsPerDay) + n * 60000, kMsPerDay));
    case Interval::Second: return checked(fromLinear(linear(date.serial, kMsPerDay) + n * 1000, kMsPerDay));
  }
  Raise(errInvalidProcCall);
}

std::int64_t DateDiff(QStringView interval, Date d1, Date d2, int firstDayOfWeek) {
  const QDate a = dayOf(d1), b = dayOf(d2);
  switch (intervalOf(interval)) {
    case Interval::Year: return b.year() - a.year();
    case Interval::Quarter:
      return (std::int64_t(b.year()) * 4 + (b.month() - 1) / 3) - (std::int64_t(a.year()) * 4 + (a.month() - 1) / 3);
    case Interval::Month: return (std::int64_t(b.year()) * 12 + b.month()) - (std::int64_t(a.year()) * 12 + a.month());
    case Interval::Day: return a.daysTo(b);
    case Interval::Week: return a.daysTo(b) / 7;
    case Interval::CalendarWeek: {
      const QDate wa = a.addDays(1 - Weekday(d1, firstDayOfWeek));
      const QDate wb = b.addDays(1 - Weekday(d2, firstDayOfWeek));
      return wa.daysTo(wb) / 7;
    }
    case Interval::Hour: return floorDiv(linear(d2.serial, kSecPerDay), 3600) - floorDiv(linear(d1.serial, kSecPerDay), 3600);
    case Interval::Minute: return floorDiv(linear(d2.serial, kSecPerDay), 60) - floorDiv(linear(d1.serial, kSecPerDay), 60);
    case Interval::Second: return linear(d2.serial, kSecPerDay) - linear(d1.serial, kSecPerDay);
  }
  Raise(errInvalidProcCall);
}

// ---- parts ----------------------------------------------------------------

int Year(Date d) { return dayOf(d).year(); }
int Month(Date d) { return dayOf(d).month(); }
int Day(Date d) { return dayOf(d).day(); }
int Hour(Date d) { return int(secondOfDay(d) / 3600); }
int Minute(Date d) { return int(secondOfDay(d) / 60 % 60); }
int Second(Date d) { return int(secondOfDay(d) % 60); }

int Weekday(Date d, int firstDayOfWeek) {
  if (firstDayOfWeek == 0) firstDayOfWeek = 1;
  if (firstDayOfWeek < 1 || firstDayOfWeek > 7) Raise(errInvalidProcCall);
  const int sundayBased = dayOf(d).dayOfWeek() % 7 + 1;  // Qt: Monday 1 ... Sunday 7
  return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

// ---- texts ----------------------------------------------------------------

namespace {

// Reads a run of digits; false when there is none.
bool readNumber(QStringView t, qsizetype& p, int& value, int& digits) {
  value = 0;
  digits = 0;
  while (p < t.size() && t[p].isDigit() && t[p].unicode() < 128) {
    if (digits < 9) value = value * 10 + (t[p].unicode() - u'0');
    ++digits;
    ++p;
  }
  return digits > 0;
}

void skipBlanks(QStringView t, qsizetype& p) {
  while (p < t.size() && (t[p] == u' ' || t[p] == u'\t')) ++p;
}

// h:mm[:ss[.fff]] [AM|PM|a.m.|p.m.]; fraction of a day.
std::optional<double> readTime(QStringView t, qsizetype& p) {
  int h = 0, m = 0, s = 0, ms = 0, digits = 0;
  if (!readNumber(t, p, h, digits) || digits > 2) return std::nullopt;
  if (p >= t.size() || t[p] != u':') return std::nullopt;
  ++p;
  if (!readNumber(t, p, m, digits) || digits > 2) return std::nullopt;
  if (p < t.size() && t[p] == u':') {
    ++p;
    if (!readNumber(t, p, s, digits) || digits > 2) return std::nullopt;
    if (p < t.size() && t[p] == u'.' && p + 1 < t.size() && t[p + 1].isDigit()) {
      ++p;
      int frac = 0;
      if (!readNumber(t, p, frac, digits)) return std::nullopt;
      ms = int(std::lround(frac / std::pow(10.0, digits) * 1000.0));
    }
  }
  skipBlanks(t, p);
  const QString rest = t.mid(p).toString().toUpper().remove(u'.');
  if (rest == u"AM" || rest == u"PM") {
    if (h < 1 || h > 12) return std::nullopt;
    h = h % 12 + (rest == u"PM" ? 12 : 0);
    p = t.size();
  }
  if (h > 23 || m > 59 || s > 59 || ms > 999) return std::nullopt;
  return double(((h * 60 + m) * 60 + s) * 1000 + ms) / double(kMsPerDay);
}

}  // namespace

std::optional<Date> parseDate(QStringView text) {
  const QString trimmed = text.toString().trimmed();
  const QStringView t(trimmed);
  if (t.isEmpty()) return std::nullopt;
  qsizetype p = 0;

  // A time alone.
  {
    qsizetype q = 0;
    if (auto frac = readTime(t, q); frac && q == t.size()) return Date{*frac};
  }

  int a = 0, b = 0, c = 0, da = 0, db = 0, dc = 0;
  if (!readNumber(t, p, a, da) || p >= t.size()) return std::nullopt;
  const QChar sep = t[p];
  if (sep != u'/' && sep != u'-' && sep != u'.') return std::nullopt;
  ++p;
  if (!readNumber(t, p, b, db)) return std::nullopt;
  bool hasYear = false;
  if (p < t.size() && t[p] == sep) {
    ++p;
    if (!readNumber(t, p, c, dc)) return std::nullopt;
    hasYear = true;
  }
  int year = 0, month = 0, day = 0;
  if (da == 4) {  // year first, as databases write it
    if (!hasYear) return std::nullopt;
    year = a, month = b, day = c;
  } else {
    if (da > 2 || db > 2) return std::nullopt;
    day = a, month = b;
    year = hasYear ? (dc <= 2 ? expandYear(c) : c) : QDate::currentDate().year();
    if (hasYear && dc > 4) return std::nullopt;
  }
  const QDate date(year, month, day);
  if (!date.isValid() || year < 100 || year > 9999) return std::nullopt;

  double frac = 0.0;
  if (p < t.size()) {
    if (t[p] == u'T' && da == 4) ++p;
    else if (t[p] == u' ' || t[p] == u'\t') skipBlanks(t, p);
    else return std::nullopt;
    const auto time = readTime(t, p);
    if (!time || p != t.size()) return std::nullopt;
    frac = *time;
  }
  return Date{serialOf(epoch().daysTo(date), frac)};
}

bool IsDate(const Variant& v) {
  switch (v.type()) {
    case VarType::Date: return true;
    case VarType::String: return parseDate(v.toString()).has_value();
    default: return false;
  }
}

QString dateText(Date d) {
  // Written digit by digit: a read of many rows writes one per value.
  const Split s = split(d.serial, kSecPerDay);
  const auto dos = [](QString& t, std::int64_t v) {
    t += QChar(u'0' + int(v / 10 % 10));
    t += QChar(u'0' + int(v % 10));
  };
  QString t;
  t.reserve(19);
  if (s.days != 0) {
    const QDate dia = epoch().addDays(s.days);
    if (dia.year() < 0 || dia.year() > 9999) t = dia.toString(QStringLiteral("dd/MM/yyyy"));
    else {
      dos(t, dia.day());
      t += u'/';
      dos(t, dia.month());
      t += u'/';
      dos(t, dia.year() / 100);
      dos(t, dia.year() % 100);
    }
    if (s.units == 0) return t;
    t += u' ';
  }
  dos(t, s.units / 3600);
  t += u':';
  dos(t, s.units / 60 % 60);
  t += u':';
  dos(t, s.units % 60);
  return t;
}

}  // namespace vb
