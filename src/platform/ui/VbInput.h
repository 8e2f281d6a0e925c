#pragma once
// Keyboard and mouse arguments of the control events as the handlers expect
// them: key codes of the Windows keyboard (vbKeyReturn 13, vbKeyF2 113, ...),
// character codes of the Windows-1252 set, and the shift and button masks.
#include <Qt>

class QKeyEvent;

namespace ui {

enum VbShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum VbMouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum VbKey : int {
  vbKeyReturn = 13,
  vbKeyEscape = 27,
  vbKeyEnd = 35,
  vbKeyUp = 38,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
};

// Key code of a key press (KeyDown/KeyUp); 0 for keys that have none.
int VbKeyCode(const QKeyEvent& event);
// Character code of a key press (KeyPress); 0 when the key types no character.
int VbKeyAscii(const QKeyEvent& event);
int VbShift(Qt::KeyboardModifiers modifiers);
int VbButtons(Qt::MouseButtons buttons);

}  // namespace ui
