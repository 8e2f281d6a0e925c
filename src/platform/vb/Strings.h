#pragma once
// Text functions of the run time. Positions are 1-based and 0 means "not
// found"; Trim removes blanks (code 32) only, never tabs or line breaks.
#include <QString>
#include <QStringList>

namespace vb {

enum class Compare { Binary = 0, Text = 1 };  // Text: without regard to case

QString Trim(QStringView s);
QString LTrim(QStringView s);
QString RTrim(QStringView s);

// A negative length or a start below 1 raises error 5; lengths beyond the
// text are clamped.
QString Left(QStringView s, qsizetype length);
QString Right(QStringView s, qsizetype length);
QString Mid(QStringView s, qsizetype start, qsizetype length = -1);

qsizetype Len(QStringView s);
QString UCase(QStringView s);
QString LCase(QStringView s);

// InStr(s, find) / InStr(start, s, find): first position of find at or after
// start; an empty find gives start, a start beyond the text 0.
qsizetype InStr(QStringView s, QStringView find, Compare compare = Compare::Binary);
qsizetype InStr(qsizetype start, QStringView s, QStringView find, Compare compare = Compare::Binary);
// Last position of find that ends at or before start (-1: the end of s).
qsizetype InStrRev(QStringView s, QStringView find, qsizetype start = -1, Compare compare = Compare::Binary);

// Like the run time, a start above 1 drops the text before it from the result.
QString Replace(QStringView s, QStringView find, QStringView with, qsizetype start = 1, qsizetype count = -1,
                Compare compare = Compare::Binary);

QString Space(qsizetype n);
QString String(qsizetype n, QChar c);
QString StrReverse(QStringView s);

// -1, 0 or 1.
int StrComp(QStringView a, QStringView b, Compare compare = Compare::Binary);
bool EqualsNoCase(QStringView a, QStringView b);

// An empty text gives an empty list; an empty delimiter the whole text.
QStringList Split(QStringView s, QStringView delimiter = u" ", int limit = -1, Compare compare = Compare::Binary);
QString Join(const QStringList& parts, QStringView delimiter = u" ");

// The leading number of a text: blanks, tabs and line feeds are skipped
// anywhere, "." is the decimal point, "&H"/"&O" read hexadecimal and octal;
// reading stops at the first other character. No number gives 0. Never raises.
double Val(QStringView s);
bool IsNumeric(QStringView s);  // for any value: Variant::isNumeric()

// Chr/Asc work in Windows-1252, as the system's files do; ChrW/AscW in Unicode.
// Codes outside 0-255 (0-65535 for ChrW) and an empty text for Asc raise error 5.
QString Chr(int code);
QString ChrW(int code);
int Asc(QStringView s);
int AscW(QStringView s);

}  // namespace vb
