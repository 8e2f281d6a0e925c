#pragma once
// The window layer's side of the message service (platform/interaction/MsgBox.h):
// real Qt message and input boxes, and modal showing.
class QWidget;

namespace ui {

// Makes the message service show Qt dialogs, and the busy scopes find the
// windows of widgets. The program's application does it at its start.
void installQtDialogs();

// Shows a window modally and returns when it is hidden or closed. A QDialog
// runs exec(); any other widget is made application-modal and waited for.
// Under a script the window is handed to the next queued handler instead.
void ShowModal(QWidget* window, QWidget* owner = nullptr);

}  // namespace ui
