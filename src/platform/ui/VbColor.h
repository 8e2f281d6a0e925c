#pragma once
// Colours as the callers give them: a number &H00BBGGRR, or a system colour
// &H800000nn taken from the application's palette.
#include <QColor>

namespace ui {

// System colours the controls default to.
inline constexpr long vbWindowBackground = 0x80000005L;
inline constexpr long vbWindowText = 0x80000008L;
inline constexpr long vbButtonFace = 0x8000000FL;
inline constexpr long vbButtonText = 0x80000012L;
inline constexpr long vbHighlight = 0x8000000DL;
inline constexpr long vbHighlightText = 0x8000000EL;

QColor ColorFromVb(long color);
long VbFromColor(const QColor& color);  // &H00BBGGRR

}  // namespace ui
