#include "Variant.h"

#include "DateTime.h"
#include "Math.h"
#include "NumericText.h"
#include "VbError.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// Valid serials: 01/01/100 to 31/12/9999.
constexpr double kMinDateSerial = -657434.0;
constexpr double kMaxDateSerial = 2958466.0;

template <typename Int>
Int toIntegral(double v) {
  const double r = Round(v);
  if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
    Raise(errOverflow);
  return Int(r);
}

template <typename Int>
Int toIntegral(Currency c) {
  const std::int64_t units = c.roundTo(0).raw() / Currency::kScale;
  if (units < std::numeric_limits<Int>::min() || units > std::numeric_limits<Int>::max()) Raise(errOverflow);
  return Int(units);
}

// Texts of doubles as CStr writes them: up to the type's significant digits,
// no trailing zeros, exponent form for very large or small magnitudes.
QString floatingText(double v, int digits) {
  if (v == 0.0) return QStringLiteral("0");
  if (digits == 15 && std::fabs(v) < 1e10) {
    // The nearest double to an amount of at most four decimals (most prices
    // and quantities): its fifteen significant digits are that amount's own,
    // written without the general formatter.
    const double units = std::nearbyint(v * 10000.0);
    if (units / 10000.0 == v) return Currency::fromRaw(static_cast<std::int64_t>(units)).toString();
  }
  return QString::number(v, 'G', digits);
}

NumericText numberFromText(const QString& s) {
  auto n = scanNumericText(s);
  if (!n) Raise(errTypeMismatch);
  return *n;
}

bool equalsIgnoreCase(const QString& a, QLatin1StringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

Variant Variant::Null() {
  Variant v;
  v.v_ = nullptr;
  return v;
}

Variant::Variant(std::int16_t v) : v_(v) {}
Variant::Variant(std::int32_t v) : v_(v) {}
Variant::Variant(long v) : Variant(static_cast<long long>(v)) {}
Variant::Variant(long long v) {
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    v_ = std::int32_t(v);
  else
    v_ = double(v);
}
Variant::Variant(unsigned int v) : Variant(static_cast<unsigned long long>(v)) {}
Variant::Variant(unsigned long v) : Variant(static_cast<unsigned long long>(v)) {}
Variant::Variant(unsigned long long v) {
  if (v <= static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()))
    v_ = std::int32_t(v);
  else
    v_ = double(v);
}
Variant::Variant(float v) : v_(v) {}
Variant::Variant(double v) : v_(v) {}
Variant::Variant(Currency v) : v_(v) {}
Variant::Variant(Date v) : v_(v) {}
Variant::Variant(const QString& v) : v_(v) {}
Variant::Variant(const char* v) : v_(QString::fromUtf8(v)) {}
Variant::Variant(bool v) : v_(v) {}

Variant Variant::fromQVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Null();
  switch (v.typeId()) {
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: return Variant(static_cast<long long>(v.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return Variant(static_cast<unsigned long long>(v.toULongLong()));
    case QMetaType::Float: return Variant(v.toFloat());
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (std::isfinite(d) && std::fabs(d) < 9e14) {
        const Currency c = Currency::fromDouble(d);
        if (c.toDouble() == d) return Variant(c);
      }
      return Variant(d);
    }
    case QMetaType::QDateTime: return Variant(Date::fromQDateTime(v.toDateTime()));
    case QMetaType::QDate: return Variant(Date::fromQDate(v.toDate()));
    case QMetaType::QTime:
      return Variant(Date{double(v.toTime().msecsSinceStartOfDay()) / 86400000.0});
    case QMetaType::QByteArray: return Variant(QString::fromUtf8(v.toByteArray()));
    default: return Variant(v.toString());
  }
}

QVariant Variant::toQVariant() const {
  switch (type()) {
    case VarType::Empty: return QVariant();
    case VarType::Null: return QVariant(QMetaType::fromType<std::nullptr_t>());
    case VarType::Integer: return QVariant(int(std::get<std::int16_t>(v_)));
    case VarType::Long: return QVariant(int(std::get<std::int32_t>(v_)));
    case VarType::Single: return QVariant(std::get<float>(v_));
    case VarType::Double: return QVariant(std::get<double>(v_));
    case VarType::Currency: return QVariant(std::get<Currency>(v_).toDouble());
    case VarType::Date: return QVariant(std::get<Date>(v_).toQDateTime());
    case VarType::String: return QVariant(std::get<QString>(v_));
    case VarType::Boolean: return QVariant(std::get<bool>(v_));
  }
  return QVariant();
}

VarType Variant::type() const {
  static constexpr VarType kTypes[] = {VarType::Empty,    VarType::Null,     VarType::Integer, VarType::Long,
                                       VarType::Single,   VarType::Double,   VarType::Currency, VarType::Date,
                                       VarType::String,   VarType::Boolean};
  return kTypes[v_.index()];
}

bool Variant::isNumeric() const {
  switch (type()) {
    case VarType::Null:
    case VarType::Date: return false;
    case VarType::String: return scanNumericText(std::get<QString>(v_)).has_value();
    default: return true;
  }
}

bool Variant::isNumber(bool countBooleans) const {
  switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    case VarType::Boolean: return countBooleans;
    default: return false;
  }
}

QString Variant::invariantText() const {
  switch (type()) {
    case VarType::Single: return floatingText(std::get<float>(v_), 7);
    case VarType::Double: return floatingText(std::get<double>(v_), 15);
    case VarType::Currency: return std::get<Currency>(v_).toString();
    default: return toString();
  }
}

QString Variant::toString() const {
  switch (type()) {
    case VarType::Empty: return QString();
    case VarType::Null: Raise(errInvalidUseOfNull);
    case VarType::Integer: return QString::number(std::get<std::int16_t>(v_));
    case VarType::Long: return QString::number(std::get<std::int32_t>(v_));
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: {
      QString s = invariantText();
      if (const QChar decimal = numberSeparators().decimal; decimal != u'.') s.replace(u'.', decimal);
      return s;
    }
    case VarType::Date: return dateText(std::get<Date>(v_));
    case VarType::String: return std::get<QString>(v_);
    case VarType::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
  }
  return QString();
}

double Variant::toDouble() const {
  switch (type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: Raise(errInvalidUseOfNull);
    case VarType::Integer: return std::get<std::int16_t>(v_);
    case VarType::Long: return std::get<std::int32_t>(v_);
    case VarType::Single: return std::get<float>(v_);
    case VarType::Double: return std::get<double>(v_);
    case VarType::Currency: return std::get<Currency>(v_).toDouble();
    case VarType::Date: return std::get<Date>(v_).serial;
    case VarType::String: return numberFromText(std::get<QString>(v_)).value;
    case VarType::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
  }
  return 0.0;
}

float Variant::toSingle() const {
  if (type() == VarType::Single) return std::get<float>(v_);
  const double d = toDouble();
  if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX)) Raise(errOverflow);
  return float(d);
}

Currency Variant::toCurrency() const {
  switch (type()) {
    case VarType::Currency: return std::get<Currency>(v_);
    case VarType::Integer:
    case VarType::Long:
    case VarType::Boolean: return Currency::fromInt(toLong());
    case VarType::String: {
      const NumericText n = numberFromText(std::get<QString>(v_));
      if (n.plain.isEmpty()) return Currency::fromDouble(n.value);
      const auto c = Currency::parse(n.plain);
      if (!c) Raise(errOverflow);
      return *c;
    }
    default: return Currency::fromDouble(toDouble());
  }
}

std::int16_t Variant::toInteger() const {
  switch (type()) {
    case VarType::Integer: return std::get<std::int16_t>(v_);
    case VarType::Currency: return toIntegral<std::int16_t>(std::get<Currency>(v_));
    default: return toIntegral<std::int16_t>(toDouble());
  }
}

std::int32_t Variant::toLong() const {
  switch (type()) {
    case VarType::Integer: return std::get<std::int16_t>(v_);
    case VarType::Long: return std::get<std::int32_t>(v_);
    case VarType::Currency: return toIntegral<std::int32_t>(std::get<Currency>(v_));
    case VarType::Boolean: return std::get<bool>(v_) ? -1 : 0;
    default: return toIntegral<std::int32_t>(toDouble());
  }
}

bool Variant::toBool() const {
  switch (type()) {
    case VarType::Empty: return false;
    case VarType::Null: Raise(errInvalidUseOfNull);
    case VarType::Boolean: return std::get<bool>(v_);
    case VarType::Currency: return std::get<Currency>(v_).raw() != 0;
    case VarType::String: {
      const QString s = std::get<QString>(v_).trimmed();
      if (equalsIgnoreCase(s, QLatin1StringView("True")) || equalsIgnoreCase(s, QLatin1StringView("Verdadero")))
        return true;
      if (equalsIgnoreCase(s, QLatin1StringView("False")) || equalsIgnoreCase(s, QLatin1StringView("Falso")))
        return false;
      return numberFromText(s).value != 0.0;
    }
    default: return toDouble() != 0.0;
  }
}

Date Variant::toDate() const {
  switch (type()) {
    case VarType::Date: return std::get<Date>(v_);
    case VarType::Null: Raise(errInvalidUseOfNull);
    case VarType::String: {
      const auto d = parseDate(std::get<QString>(v_));
      if (!d) Raise(errTypeMismatch);
      return *d;
    }
    default: {
      const double serial = toDouble();
      if (!(serial > kMinDateSerial - 1.0 && serial < kMaxDateSerial)) Raise(errOverflow);
      return Date{serial};
    }
  }
}

bool Variant::operator==(const Variant& o) const {
  const VarType a = type(), b = o.type();
  if (a == VarType::Null || b == VarType::Null) return false;
  const bool aText = a == VarType::String, bText = b == VarType::String;
  if (aText && bText) return std::get<QString>(v_) == std::get<QString>(o.v_);
  // Empty is the empty text beside a text and 0 beside a number.
  if (aText && b == VarType::Empty) return std::get<QString>(v_).isEmpty();
  if (bText && a == VarType::Empty) return std::get<QString>(o.v_).isEmpty();
  if (aText || bText) return false;  // a number is never equal to a text
  if (a == VarType::Currency && b == VarType::Currency) return std::get<Currency>(v_) == std::get<Currency>(o.v_);
  return toDouble() == o.toDouble();
}

}  // namespace vb
