#include "NumericText.h"

#include <cstdint>

namespace vb {

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

std::optional<double> radixValue(QStringView digits, int radix) {
  if (digits.isEmpty()) return std::nullopt;
  std::uint64_t v = 0;
  for (QChar c : digits) {
    int d = -1;
    const char16_t u = c.toUpper().unicode();
    if (u >= u'0' && u <= u'9') d = u - u'0';
    else if (u >= u'A' && u <= u'F') d = u - u'A' + 10;
    if (d < 0 || d >= radix) return std::nullopt;
    v = v * std::uint64_t(radix) + std::uint64_t(d);
    if (v > 0xFFFFFFFFu) return std::nullopt;
  }
  // Like the literals, the value wraps to a negative Integer or Long.
  if (v <= 0xFFFF) return double(std::int16_t(std::uint16_t(v)));
  return double(std::int32_t(std::uint32_t(v)));
}

std::optional<NumericText> scanNumericText(QStringView text) {
  const NumberSeparators regional = numberSeparators();
  auto n = scanNumericText(text, regional);
  if (!n && regional.decimal != u'.') n = scanNumericText(text, {u'.', QChar()});
  return n;
}

std::optional<NumericText> scanNumericText(QStringView text, NumberSeparators separators) {
  qsizetype i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;
  text = text.mid(i, n - i);
  if (text.isEmpty()) return std::nullopt;

  if (text.size() > 2 && text[0] == u'&') {
    const QChar kind = text[1].toUpper();
    const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (radix == 0) return std::nullopt;
    const auto v = radixValue(text.mid(2), radix);
    if (!v) return std::nullopt;
    return NumericText{*v, {}};
  }

  QString plain;
  plain.reserve(text.size() + 1);  // grown character by character otherwise
  qsizetype p = 0;
  if (text[p] == u'+' || text[p] == u'-') {
    if (text[p] == u'-') plain += u'-';
    ++p;
  }
  int intDigits = 0, groupDigits = -1, fracDigits = 0;
  for (; p < text.size(); ++p) {
    const QChar c = text[p];
    if (isDigit(c)) {
      plain += c;
      ++intDigits;
      if (groupDigits >= 0) ++groupDigits;
    } else if (c == separators.thousands && !c.isNull()) {
      // Groups: one to three leading digits (not starting with 0), then
      // three after each separator; so "1234,567" or "0,125" are no grouped
      // numbers.
      if (groupDigits < 0 && (intDigits == 0 || intDigits > 3 || plain[plain.size() - intDigits] == u'0'))
        return std::nullopt;
      if (groupDigits == 0 || (groupDigits > 0 && groupDigits != 3)) return std::nullopt;
      groupDigits = 0;
    } else {
      break;
    }
  }
  if (groupDigits >= 0 && groupDigits != 3) return std::nullopt;
  if (p < text.size() && text[p] == separators.decimal) {
    plain += u'.';
    for (++p; p < text.size() && isDigit(text[p]); ++p) {
      plain += text[p];
      ++fracDigits;
    }
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  QString exponent;
  if (p < text.size() && (text[p].toUpper() == u'E' || text[p].toUpper() == u'D')) {
    qsizetype e = p + 1;
    if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) exponent += text[e++];
    const qsizetype firstDigit = e;
    for (; e < text.size() && isDigit(text[e]); ++e) exponent += text[e];
    if (e == firstDigit) return std::nullopt;
    p = e;
  }
  if (p != text.size()) return std::nullopt;

  QByteArray ascii = plain.toLatin1();
  if (!exponent.isEmpty()) ascii += 'e' + exponent.toLatin1();
  bool ok = false;
  const double v = ascii.toDouble(&ok);  // locale independent
  if (!ok) return std::nullopt;
  return NumericText{v, exponent.isEmpty() ? plain : QString()};
}

}  // namespace vb
