#include "FieldType.h"

#include "FieldInfo.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QTimeZone>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace ado {

namespace {

constexpr long kUnbounded = 2147483647;

void setType(FieldInfo& f, int type, long size, int precision = 0, int scale = -1) {
  f.type = type;
  f.definedSize = size;
  f.precision = precision;
  f.numericScale = scale;
  f.typeFromValues = false;
}

// The size a fixed-size type occupies, as ADO reports DefinedSize.
long fixedSize(int type) {
  switch (type) {
    case adBoolean: case adSmallInt: return 2;
    case adTinyInt: case adUnsignedTinyInt: return 1;
    case adInteger: case adSingle: return 4;
    case adDouble: case adCurrency: case adBigInt: return 8;
    case adNumeric: case adDecimal: return 19;
    case adDBTimeStamp: return 16;
    case adDBDate: return 6;
    case adDBTime: return 6;
    case adGUID: return 16;
    default: return 0;
  }
}

void setFixed(FieldInfo& f, int type, int precision = 0, int scale = -1) {
  setType(f, type, fixedSize(type), precision, scale);
}

// Only the date and the time of day are kept, so they are read as UTC: as
// local time every value would consult the system's zone (a file check per
// value), and a time in a daylight-saving gap would move an hour.
QDateTime parseIsoDateTime(const QString& text) {
  if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-') return {};
  QString t = text.trimmed();
  if (t.size() > 10 && t.at(10) == u' ') t[10] = u'T';
  const QDate dia = QDate::fromString(t.left(10), Qt::ISODate);
  if (dia.isValid() && t.size() == 10) return QDateTime(dia, QTime(0, 0), QTimeZone::utc());
  if (dia.isValid() && t.at(10) == u'T') {
    const QTime hora = QTime::fromString(t.mid(11), Qt::ISODateWithMs);
    if (hora.isValid()) return QDateTime(dia, hora, QTimeZone::utc());
  }
  // A zone written after the time: as it says.
  return QDateTime::fromString(t, Qt::ISODateWithMs);
}

bool looksLikeIsoDateTime(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}(\\.\\d+)?$"));
  return re.match(text).hasMatch();
}

vb::Variant numericVariant(const QVariant& raw, const FieldInfo& f) {
  // Exact decimal texts (PostgreSQL numeric) and doubles (SQLite) alike: whole
  // numbers stay whole, up to four decimals are amounts, more are doubles.
  if (f.numericScale == 0) {
    const double d = raw.toDouble();
    // A fraction (SQLite keeps what it is given) is handed as stored.
    if (std::abs(d) <= 2147483647.0 && std::trunc(d) == d) return vb::Variant(std::int32_t(d));
    return vb::Variant(d);
  }
  if (raw.typeId() == QMetaType::QString) {
    if (f.numericScale < 0 || f.numericScale <= 4)
      if (auto c = vb::Currency::parse(raw.toString())) return vb::Variant(*c);
    return vb::Variant(raw.toString().toDouble());
  }
  if (f.numericScale > 4) return vb::Variant(raw.toDouble());
  return vb::Variant::fromQVariant(raw);
}

bool isWholeNumberType(int type) {
  switch (type) {
    case adTinyInt: case adSmallInt: case adInteger: case adBigInt: case adUnsignedTinyInt:
    case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt: return true;
    default: return false;
  }
}

vb::Variant currencyVariant(const QVariant& raw) {
  if (raw.typeId() == QMetaType::QString) {
    if (auto c = vb::Currency::parse(raw.toString())) return vb::Variant(*c);
  }
  if (raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int)
    return vb::Variant(vb::Currency::fromInt(raw.toLongLong()));
  return vb::Variant(vb::Currency::fromDouble(raw.toDouble()));
}

vb::Variant dateVariant(const QVariant& raw) {
  switch (raw.typeId()) {
    case QMetaType::QDateTime: return vb::Variant(vb::Date::fromQDateTime(raw.toDateTime()));
    case QMetaType::QDate: return vb::Variant(vb::Date::fromQDate(raw.toDate()));
    case QMetaType::QTime: return vb::Variant(vb::Date::fromQDateTime(QDateTime(QDate(1899, 12, 30), raw.toTime())));
    default: break;
  }
  const QDateTime dt = parseIsoDateTime(raw.toString());
  if (dt.isValid()) return vb::Variant(vb::Date::fromQDateTime(dt));
  return vb::Variant(raw.toString());  // not a date after all: keep the text
}

QString rtrimmed(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == u' ') --n;
  return s.left(n);
}

template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

void FieldType::fromDeclared(const QString& declared, FieldInfo& f) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*([A-Za-z_]\\w*(?:\\s+[A-Za-z_]\\w*)*)\\s*(?:\\(\\s*(\\w+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?"));
  const auto m = re.match(declared);
  const QString base = m.captured(1).toLower();
  const QString arg1 = m.captured(2).toLower();
  const bool isMax = arg1 == QLatin1String("max");
  bool hasLength = false;
  const long length = arg1.toLong(&hasLength);
  const int scale = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();

  if (base.isEmpty()) {
    f.typeFromValues = true;
    return;
  }
  auto text = [&](int fixedType, int varType, int longType) {
    if (isMax) setType(f, longType, kUnbounded);
    else if (hasLength) setType(f, varType == 0 ? fixedType : varType, length);
    else setType(f, varType == 0 ? fixedType : varType, varType == 0 ? 1 : kUnbounded);
  };
  if (base == QLatin1String("nvarchar") || base == QLatin1String("national varchar") ||
      base == QLatin1String("nvarchar2"))
    return text(adVarWChar, adVarWChar, adLongVarWChar);
  if (base == QLatin1String("varchar") || base == QLatin1String("character varying") || base == QLatin1String("varchar2"))
    return text(adVarChar, adVarChar, adLongVarChar);
  if (base == QLatin1String("nchar") || base == QLatin1String("national char")) return text(adWChar, 0, adLongVarWChar);
  if (base == QLatin1String("char") || base == QLatin1String("character") || base == QLatin1String("bpchar"))
    return text(adChar, 0, adLongVarChar);
  if (base == QLatin1String("ntext")) return setType(f, adLongVarWChar, kUnbounded);
  if (base == QLatin1String("clob")) return setType(f, adLongVarChar, kUnbounded);
  // SQLite's and PostgreSQL's plain TEXT is what ordinary text columns become
  // there: a variable text, not SQL Server's long "text".
  if (base == QLatin1String("text") || base == QLatin1String("string") || base == QLatin1String("citext"))
    return setType(f, adVarChar, hasLength ? length : kUnbounded);

  if (base == QLatin1String("int") || base == QLatin1String("integer") || base == QLatin1String("int4") ||
      base == QLatin1String("mediumint"))
    return setFixed(f, adInteger, 10, 0);
  if (base == QLatin1String("smallint") || base == QLatin1String("int2")) return setFixed(f, adSmallInt, 5, 0);
  if (base == QLatin1String("tinyint")) return setFixed(f, adUnsignedTinyInt, 3, 0);
  if (base == QLatin1String("bigint") || base == QLatin1String("int8")) return setFixed(f, adBigInt, 19, 0);
  if (base == QLatin1String("bit") || base == QLatin1String("bool") || base == QLatin1String("boolean"))
    return setFixed(f, adBoolean);
  if (base == QLatin1String("money") || base == QLatin1String("smallmoney")) return setFixed(f, adCurrency, 19, 4);
  if (base == QLatin1String("decimal") || base == QLatin1String("numeric") || base == QLatin1String("number"))
    return setFixed(f, adNumeric, hasLength ? int(length) : 18, hasLength ? qMax(scale, 0) : -1);
  if (base == QLatin1String("float") || base == QLatin1String("double") || base == QLatin1String("double precision") ||
      base == QLatin1String("real") || base == QLatin1String("float8"))
    return setFixed(f, adDouble, 15);
  if (base == QLatin1String("float4")) return setFixed(f, adSingle, 7);

  if (base == QLatin1String("datetime") || base == QLatin1String("smalldatetime") || base == QLatin1String("datetime2") ||
      base.startsWith(QLatin1String("timestamp")))
    return setFixed(f, adDBTimeStamp);
  if (base == QLatin1String("date")) return setFixed(f, adDBDate);
  if (base == QLatin1String("time")) return setFixed(f, adDBTime);

  if (base == QLatin1String("varbinary")) return isMax ? setType(f, adLongVarBinary, kUnbounded)
                                                       : setType(f, adVarBinary, hasLength ? length : 1);
  if (base == QLatin1String("binary")) return setType(f, adBinary, hasLength ? length : 1);
  if (base == QLatin1String("image") || base == QLatin1String("blob") || base == QLatin1String("bytea"))
    return setType(f, adLongVarBinary, kUnbounded);
  if (base == QLatin1String("uniqueidentifier") || base == QLatin1String("uuid")) return setFixed(f, adGUID);

  // Any other name follows SQLite's affinity rules.
  if (base.contains(QLatin1String("int"))) return setFixed(f, adInteger, 10, 0);
  if (base.contains(QLatin1String("char")) || base.contains(QLatin1String("text")))
    return setType(f, adVarWChar, hasLength ? length : kUnbounded);
  if (base.contains(QLatin1String("real")) || base.contains(QLatin1String("floa")) || base.contains(QLatin1String("doub")))
    return setFixed(f, adDouble, 15);
  setFixed(f, adNumeric, 18, -1);
}

void FieldType::fromPostgres(const QString& typeName, int length, int precision, FieldInfo& f) {
  const QString t = typeName.toLower();
  if (t == QLatin1String("varchar")) {
    setType(f, adVarChar, length > 0 ? length : kUnbounded);
  } else if (t == QLatin1String("bpchar")) {
    // Unbounded bpchar is what every text column becomes there (trailing
    // blanks do not count): a variable text, as varchar was.
    if (length > 0) setType(f, adChar, length);
    else setType(f, adVarChar, kUnbounded);
  } else if (t == QLatin1String("text") || t == QLatin1String("citext") || t == QLatin1String("name")) {
    setType(f, adVarChar, kUnbounded);
  } else if (t == QLatin1String("numeric")) {
    // numeric(19,4) is what money becomes there.
    if (length == 19 && precision == 4) setFixed(f, adCurrency, 19, 4);
    else setFixed(f, adNumeric, length > 0 ? length : 18, length > 0 ? qMax(precision, 0) : -1);
  } else if (t == QLatin1String("bool")) {
    setFixed(f, adBoolean);
    f.nativeBoolean = true;
  } else if (t == QLatin1String("int2")) {
    // The translation stores bit flags as smallint there, and nothing else.
    setFixed(f, adBoolean);
  } else if (t == QLatin1String("timestamptz")) {
    setFixed(f, adDBTimeStamp);
  } else {
    fromDeclared(t, f);
    if (f.typeFromValues) setType(f, adVarWChar, kUnbounded);
  }
}

void FieldType::fromOdbc(int sqlType, int length, int precision, FieldInfo& f) {
  switch (sqlType) {
    case 1: return setType(f, adChar, length);                // SQL_CHAR
    case 12: return setType(f, adVarChar, length);            // SQL_VARCHAR
    case -1: return setType(f, adLongVarChar, kUnbounded);    // SQL_LONGVARCHAR
    case -8: return setType(f, adWChar, length);              // SQL_WCHAR
    case -9: return setType(f, adVarWChar, length);           // SQL_WVARCHAR
    case -10: return setType(f, adLongVarWChar, kUnbounded);  // SQL_WLONGVARCHAR
    case 2: case 3: return setFixed(f, adNumeric, length, precision);  // SQL_NUMERIC, SQL_DECIMAL
    case 4: return setFixed(f, adInteger, 10, 0);
    case 5: return setFixed(f, adSmallInt, 5, 0);
    case -6: return setFixed(f, adUnsignedTinyInt, 3, 0);
    case -5: return setFixed(f, adBigInt, 19, 0);
    case -7: return setFixed(f, adBoolean);
    case 7: return setFixed(f, adSingle, 7);
    case 6: case 8: return setFixed(f, adDouble, 15);
    case 9: case 11: case 93: return setFixed(f, adDBTimeStamp);
    case 91: return setFixed(f, adDBDate);
    case 92: return setFixed(f, adDBTime);
    case -2: return setType(f, adBinary, length);
    case -3: return setType(f, adVarBinary, length);
    case -4: return setType(f, adLongVarBinary, kUnbounded);
    case -11: return setFixed(f, adGUID);
    default: return setType(f, adVarWChar, length > 0 ? length : kUnbounded);
  }
}

void FieldType::fromValue(const QVariant& v, FieldInfo& f) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: {
      const qlonglong n = v.toLongLong();
      if (n >= -2147483648LL && n <= 2147483647LL) setFixed(f, adInteger, 10, 0);
      else setFixed(f, adBigInt, 19, 0);
      break;
    }
    case QMetaType::Double: case QMetaType::Float: setFixed(f, adDouble, 15); break;
    case QMetaType::Bool: setFixed(f, adBoolean); break;
    case QMetaType::QDateTime: case QMetaType::QDate: setFixed(f, adDBTimeStamp); break;
    case QMetaType::QByteArray: setType(f, adLongVarBinary, kUnbounded); break;
    default:
      // SQLite keeps dates as text: a computed column (MAX(FECHA)) reads as a date.
      if (looksLikeIsoDateTime(v.toString())) setFixed(f, adDBTimeStamp);
      else setType(f, adVarWChar, kUnbounded);
  }
  f.typeFromValues = true;
}

int FieldType::schemaType(int adoType) {
  switch (adoType) {
    case adVarChar: case adLongVarChar: return adChar;
    case adVarWChar: case adLongVarWChar: return adWChar;
    case adVarBinary: case adLongVarBinary: return adBinary;
    default: return adoType;
  }
}

bool FieldType::isText(int t) {
  return t == adBSTR || t == adChar || t == adWChar || t == adVarChar || t == adLongVarChar || t == adVarWChar ||
         t == adLongVarWChar;
}

bool FieldType::isDate(int t) {
  return t == adDate || t == adFileTime || t == adDBDate || t == adDBTime || t == adDBTimeStamp || t == adDBFileTime;
}

bool FieldType::isNumeric(int t) {
  switch (t) {
    case adSmallInt: case adInteger: case adSingle: case adDouble: case adCurrency: case adBoolean:
    case adDecimal: case adTinyInt: case adUnsignedTinyInt: case adUnsignedSmallInt: case adUnsignedInt:
    case adBigInt: case adUnsignedBigInt: case adNumeric: case adVarNumeric:
      return true;
    default: return false;
  }
}

bool FieldType::isLong(int t) { return t == adLongVarChar || t == adLongVarWChar || t == adLongVarBinary; }

vb::Variant FieldType::toVariant(const QVariant& raw, const FieldInfo& f) {
  if (raw.isNull()) return vb::Variant::Null();
  // A column without declared type (SQLite: SUM, COALESCE, CASE, VALUES)
  // holds whole and fractional numbers side by side: each number is what it
  // is, whatever the first value made the column.
  if (f.typeFromValues && isNumeric(f.type) && f.type != adBoolean) {
    if (raw.typeId() == QMetaType::Double) return vb::Variant(raw.toDouble());
    if (raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int)
      return vb::Variant(static_cast<long long>(raw.toLongLong()));
  }
  switch (f.type) {
    case adBoolean:
      if (raw.typeId() == QMetaType::QString) {
        const QString s = raw.toString().trimmed().toLower();
        return vb::Variant(s == QLatin1String("1") || s == QLatin1String("t") || s == QLatin1String("true") ||
                           s == QLatin1String("-1"));
      }
      return vb::Variant(raw.toLongLong() != 0 || raw.toBool());
    case adSmallInt: case adTinyInt: case adUnsignedTinyInt: {
      const qlonglong n = raw.toLongLong();
      if (n >= -32768 && n <= 32767) return vb::Variant(std::int16_t(n));
      return vb::Variant(static_cast<long long>(n));
    }
    case adInteger: case adUnsignedSmallInt: case adBigInt: case adUnsignedInt: case adUnsignedBigInt:
      // A fraction SQLite kept in an integer column is handed as stored:
      // rounding it is the reader's (Qt would round it half away from zero).
      if (raw.typeId() == QMetaType::Double) {
        const double d = raw.toDouble();
        if (std::trunc(d) != d || std::abs(d) >= 9.2e18) return vb::Variant(d);
        return vb::Variant(static_cast<long long>(d));
      }
      if (raw.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong n = raw.toLongLong(&ok);
        if (!ok) return vb::Variant(raw.toDouble());
        return vb::Variant(static_cast<long long>(n));
      }
      return vb::Variant(static_cast<long long>(raw.toLongLong()));
    case adSingle: return vb::Variant(raw.toFloat());
    case adDouble: return vb::Variant(raw.toDouble());
    case adCurrency: return currencyVariant(raw);
    case adNumeric: case adDecimal: case adVarNumeric: return numericVariant(raw, f);
    case adBinary: case adVarBinary: case adLongVarBinary:
      // The run time has no byte arrays: each byte becomes one character.
      return vb::Variant(QString::fromLatin1(raw.toByteArray()));
    default:
      if (isDate(f.type)) return dateVariant(raw);
      // A text as stored: shared, without a converted copy.
      if (raw.typeId() == QMetaType::QString) return vb::Variant(*static_cast<const QString*>(raw.constData()));
      if (raw.typeId() == QMetaType::QDateTime) return vb::Variant(vb::Date::fromQDateTime(raw.toDateTime()));
      return vb::Variant(raw.toString());
  }
}

QString FieldType::sqliteDateText(const QDateTime& dt) {
  return dt.time().msec() != 0 ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                               : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant FieldType::toStorage(const vb::Variant& v, const FieldInfo& f, Kind kind) {
  using vb::VarType;
  if (v.isNull() || v.isEmpty()) return QVariant();
  if (isText(f.type)) return storedText(v.toString());
  if (isDate(f.type) || v.type() == VarType::Date) {
    if (!isDate(f.type) && v.type() == VarType::Date && !isNumeric(f.type)) return v.toString();
    const QDateTime dt = v.toDate().toQDateTime();
    if (kind == Kind::SqlServer) return dt;
    return sqliteDateText(dt);
  }
  // A fraction given to an integer column is stored rounded half to even,
  // as PostgreSQL casts a double and as the readers round: both engines then
  // hold the same whole number (SQLite would keep the fraction).
  if (isWholeNumberType(f.type) &&
      (v.type() == VarType::Single || v.type() == VarType::Double || v.type() == VarType::Currency)) {
    const double d = v.type() == VarType::Currency ? v.toCurrency().toDouble() : v.toDouble();
    if (std::isfinite(d) && std::trunc(d) != d && std::abs(d) < 9.2e18)
      return QVariant(static_cast<qlonglong>(std::nearbyint(d)));
  }
  switch (v.type()) {
    case VarType::Boolean:
      if (f.type == adBoolean) return f.nativeBoolean ? QVariant(v.toBool()) : QVariant(v.toBool() ? 1 : 0);
      return QVariant(v.toBool() ? -1 : 0);
    case VarType::Integer: case VarType::Long: return QVariant(v.toLong());
    case VarType::Single: case VarType::Double:
      if (f.type == adBoolean) return f.nativeBoolean ? QVariant(v.toBool()) : QVariant(v.toBool() ? 1 : 0);
      return QVariant(v.toDouble());
    case VarType::Currency: return QVariant(v.toCurrency().toString());
    case VarType::String:
      if (f.type == adBoolean) return f.nativeBoolean ? QVariant(v.toBool()) : QVariant(v.toBool() ? 1 : 0);
      return storedText(v.toString());
    default: return v.toQVariant();
  }
}

QVariant FieldType::storedText(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

long FieldType::actualSize(const QVariant& raw, const FieldInfo& f) {
  if (raw.isNull()) return 0;
  if (isText(f.type)) return long(raw.toString().size());
  if (f.type == adBinary || f.type == adVarBinary || f.type == adLongVarBinary) return long(raw.toByteArray().size());
  return f.definedSize;
}

int FieldType::compare(const QVariant& a, const QVariant& b, const FieldInfo& f) {
  if (a.isNull() || b.isNull()) return a.isNull() ? (b.isNull() ? 0 : -1) : 1;
  if (isNumeric(f.type)) {
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
      const auto ca = vb::Currency::parse(a.toString()), cb = vb::Currency::parse(b.toString());
      if (ca && cb) return threeWay(*ca, *cb);
    }
    return threeWay(a.toDouble(), b.toDouble());
  }
  if (isDate(f.type)) {
    const vb::Variant da = dateVariant(a), db = dateVariant(b);
    if (da.type() == vb::VarType::Date && db.type() == vb::VarType::Date)
      return threeWay(da.toDate().serial, db.toDate().serial);
  }
  return rtrimmed(a.toString()).compare(rtrimmed(b.toString()), Qt::CaseInsensitive);
}

}  // namespace ado
