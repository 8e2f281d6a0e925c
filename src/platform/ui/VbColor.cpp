#include "VbColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace ui {

namespace {

QPalette::ColorRole systemRole(long index) {
  switch (index) {
    case 0x05: return QPalette::Base;             // window background
    case 0x08: return QPalette::Text;             // window text
    case 0x0D: return QPalette::Highlight;
    case 0x0E: return QPalette::HighlightedText;
    case 0x0F: return QPalette::Button;           // button face
    case 0x10: return QPalette::Dark;             // button shadow
    case 0x12: return QPalette::ButtonText;
    case 0x14: return QPalette::Light;            // button highlight
    case 0x15: return QPalette::Shadow;           // 3D dark shadow
    case 0x17: return QPalette::ToolTipText;
    case 0x18: return QPalette::ToolTipBase;
    case 0x07: return QPalette::WindowText;       // menu text
    case 0x09: return QPalette::HighlightedText;  // caption text
    default: return QPalette::Window;
  }
}

}  // namespace

QColor ColorFromVb(long color) {
  const auto bits = static_cast<unsigned long>(color) & 0xFFFFFFFFUL;
  if (bits & 0x80000000UL) {
    const QPalette palette = QGuiApplication::palette();
    if ((bits & 0xFFFFFFUL) == 0x11) return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    return palette.color(systemRole(long(bits & 0xFFFFFFUL)));
  }
  return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

long VbFromColor(const QColor& color) {
  return long(color.red()) | (long(color.green()) << 8) | (long(color.blue()) << 16);
}

}  // namespace ui
