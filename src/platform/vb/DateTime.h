#pragma once
// Date functions of the run time over vb::Date (days since 30/12/1899, time
// of day as the fraction). Texts are read and written day first.
#include <QString>
#include <cstdint>
#include <optional>

namespace vb {

struct Date;
class Variant;

Date Now();                 // current date and time, whole seconds
Date Today();               // current date, no time (the run time's Date)
Date Time();                // current time of day only (date part 0)
double Timer();             // seconds since midnight, with fractions

// Months and days beyond their range roll over; years 0-29 mean 2000-2029
// and 30-99 mean 1930-1999. A result outside 100-9999 raises error 5.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);

// Intervals: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case);
// another interval raises error 5. The number is rounded half to even.
Date DateAdd(QStringView interval, double number, Date date);
// Counts the interval boundaries crossed from d1 to d2 (negative when d2 is
// earlier), as the run time does: DateDiff("d", 31/12 23:00, 01/01 01:00) = 1.
std::int64_t DateDiff(QStringView interval, Date d1, Date d2, int firstDayOfWeek = 1);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// 1 = the first day of the week (1 Sunday ... 7 Saturday; 0 means Sunday).
int Weekday(Date d, int firstDayOfWeek = 1);

// Reads "dd/mm/yyyy", "dd/mm/yy", "dd/mm/yyyy hh:mm[:ss]", a time alone,
// and "yyyy-mm-dd[ hh:mm:ss]" as written by databases. "/", "-" and "." may
// separate the date; AM/PM is accepted after a time.
std::optional<Date> parseDate(QStringView text);
bool IsDate(const Variant& v);

// The text of a date as CStr writes it: "dd/mm/yyyy", "hh:mm:ss" for a time
// alone, "dd/mm/yyyy hh:mm:ss" for both.
QString dateText(Date d);

}  // namespace vb
