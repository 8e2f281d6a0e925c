#pragma once
// The JSON readers: objects become dictionaries, arrays collections. The
// lenient one accepts single quotes, unquoted keys, missing commas, comments
// and parentheses, and notes what it cannot read as lines of an error text
// instead of failing. The strict one reads answers from outside, which are
// taken whole or not at all. There is no writer.
#include "JsonValue.h"

#include <QByteArray>
#include <QString>

namespace common {

// The object or array the text begins with (after blanks and comments), as
// far as it could be read; an empty value ("nothing") when the text begins
// with neither. Never raises. Whatever follows the first object or array is
// not looked at.
JsonValue ParseJSON(const QString& text);

// The problems the last ParseJSON met, one line each ended by CR LF, in the
// order met; "Invalid JSON" alone when the text held no object or array.
QString JSONErrorText();

// The value of a text that is whole, valid JSON (RFC 8259) in UTF-8, with
// nothing but blanks after it; an empty value ("nothing") for any other
// text. An answer cut short, one with anything after its value, a key given
// twice, nesting deeper than the lenient reader's or a number beyond what a
// Decimal holds is refused, never read as far as it goes. A byte-order mark
// at the start is passed over. Never raises; leaves JSONErrorText alone.
JsonValue LeerJsonEstricto(const QByteArray& utf8);

}  // namespace common
