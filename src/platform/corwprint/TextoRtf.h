#pragma once
// The plain text of an RTF text, as the suite stores task descriptions and
// observations written in a rich-text box: groups and control words taken
// out, "\par" a line break, "\'xx" a Windows-1252 character, "\uN" its
// Unicode character, and the destinations that hold no text (the font and
// colour tables, "\*" groups, pictures) dropped whole.
#include <QString>

namespace corwprint {

// Whether a text is RTF: it begins (blanks aside) with "{\rtf".
bool EsRtf(const QString& texto);

// The text an RTF text shows, its lines apart by "\n"; a text that is not
// RTF comes back unchanged. Unbalanced braces are borne with.
QString TextoDeRtf(const QString& rtf);

}  // namespace corwprint
