#include "PgTextValues.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdlib>
#include <libpq-fe.h>
#include <limits>

namespace ado {

namespace {

// The type OIDs the driver converts to something other than a text.
enum : unsigned {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kRegproc = 24,
  kXid = 28,
  kCid = 29,
  kFloat4 = 700,
  kFloat8 = 701,
  kAbstime = 702,
  kReltime = 703,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kTimetz = 1266,
  kNumeric = 1700,
  kVoid = 2278,  // the driver counts it among the integers
};

constexpr int kVarHeader = 4;  // the server's length word, counted in a type modifier

// Whole "yyyy-MM-dd": most dates of a page are plain days, and Qt's general
// parser costs more than the rest of the value.
bool plainDay(const char* t, int length, QDate* day) {
  if (length != 10 || t[4] != '-' || t[7] != '-') return false;
  int digits[8];
  const int at[8] = {0, 1, 2, 3, 5, 6, 8, 9};
  for (int i = 0; i < 8; ++i) {
    const char c = t[at[i]];
    if (c < '0' || c > '9') return false;
    digits[i] = c - '0';
  }
  const int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  *day = QDate(y, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
  return day->isValid();
}

// Two digits at `t`, or -1.
int twoDigits(const char* t) {
  if (t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9') return -1;
  return (t[0] - '0') * 10 + (t[1] - '0');
}

// A timestamp without offset, "yyyy-MM-dd hh:mm:ss" with at most three
// digits of a second after it: how the server sends nearly every one. It is
// the local time the general parse gives, without that parse.
bool plainMoment(const char* t, int length, QDateTime* moment) {
  if (length < 19 || length == 20 || length > 23 || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
  QDate day;
  if (!plainDay(t, 10, &day)) return false;
  const int h = twoDigits(t + 11), m = twoDigits(t + 14), s = twoDigits(t + 17);
  if (h < 0 || m < 0 || s < 0) return false;
  int ms = 0;
  if (length > 19) {
    if (t[19] != '.') return false;
    int scale = 100;
    for (int i = 20; i < length; ++i, scale /= 10) {
      if (t[i] < '0' || t[i] > '9') return false;
      ms += (t[i] - '0') * scale;
    }
  }
  const QTime time(h, m, s, ms);
  if (!time.isValid()) return false;
  *moment = QDateTime(day, time).toLocalTime();
  return true;
}

}  // namespace

QVariant PgTextValues::value(const char* text, int length, unsigned oid) {
  switch (oid) {
    case kBool: return QVariant(text[0] == 't');
    case kInt8: {
      // The driver gives a negative number as qlonglong, any other as qulonglong.
      const QByteArray digits = QByteArray::fromRawData(text, length);
      if (text[0] == '-') return QVariant(digits.toLongLong());
      return QVariant(digits.toULongLong());
    }
    case kInt2: case kInt4: case kRegproc: case kXid: case kCid: case kVoid: return QVariant(std::atoi(text));
    case kNumeric: return QVariant(QString::fromLatin1(text, length));
    case kFloat4: case kFloat8: {
      if (qstricmp(text, "NaN") == 0) return QVariant(std::numeric_limits<double>::quiet_NaN());
      if (qstricmp(text, "Infinity") == 0) return QVariant(std::numeric_limits<double>::infinity());
      if (qstricmp(text, "-Infinity") == 0) return QVariant(-std::numeric_limits<double>::infinity());
      bool ok = false;
      const double d = QByteArray::fromRawData(text, length).toDouble(&ok);
      return ok ? QVariant(d) : QVariant();
    }
    case kDate: case kAbstime: case kReltime: {
      QDate day;
      if (plainDay(text, length, &day)) return QVariant(day);
      return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    }
    case kTime: case kTimetz: return QVariant(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case kTimestamp: case kTimestamptz: {
      if (QDateTime plain; plainMoment(text, length, &plain)) return QVariant(plain);
      QString t = QString::fromLatin1(text, length);
      if (t.size() < 10) return QVariant(QDateTime());
      // An offset of whole hours ("+02") as ISO 8601 writes it.
      const QChar sign = t.at(t.size() - 3);
      if (sign == u'-' || sign == u'+') t += QLatin1String(":00");
      return QVariant(QDateTime::fromString(t, Qt::ISODate).toLocalTime());
    }
    case kBytea: {
      size_t n = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
      QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(n));
      PQfreemem(bytes);
      return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(text, length));
  }
}

bool PgTextValues::isString(unsigned oid) {
  switch (oid) {
    case kNumeric: return true;
    case kBool: case kInt8: case kInt2: case kInt4: case kRegproc: case kXid: case kCid: case kVoid: case kFloat4:
    case kFloat8: case kDate: case kAbstime: case kReltime: case kTime: case kTimetz: case kTimestamp:
    case kTimestamptz: case kBytea:
      return false;
    default: return true;
  }
}

bool PgTextValues::sharesRepeated(unsigned oid) {
  switch (oid) {
    case kDate: case kTimestamp: case kTimestamptz: return true;
    default: return isString(oid);
  }
}

void PgTextValues::columnSize(const pg_result* r, int column, int* length, int* precision) {
  const unsigned oid = PQftype(r, column);
  int len = PQfsize(r, column);
  int mod = PQfmod(r, column);
  switch (oid) {
    case kTimestamp: case kTimestamptz: mod = 3; break;
    case kNumeric:
      if (mod != -1) {
        len = mod >> 16;
        mod = (mod - kVarHeader) & 0xffff;
      }
      break;
    case 1560: case 1562:  // bit, varbit
      len = mod;
      mod = -1;
      break;
    default:
      if (len == -1 && mod >= kVarHeader) {
        len = mod - kVarHeader;
        mod = -1;
      }
  }
  *length = len;
  *precision = mod;
}

}  // namespace ado
