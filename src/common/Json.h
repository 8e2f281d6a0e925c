#pragma once
// The lenient JSON reader: objects become dictionaries, arrays collections.
// It accepts single quotes, unquoted keys, missing commas, comments and
// parentheses, and notes what it cannot read as lines of an error text
// instead of failing. There is no writer.
#include "JsonValue.h"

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

}  // namespace common
