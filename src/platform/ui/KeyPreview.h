#pragma once
// A window's key preview: every key pressed in the window or any of its
// controls reaches the window's key handler first, once, before the focused
// control sees it (the handler's key code is not fed back).
#include <functional>

class QWidget;

namespace ui {

using KeyPreviewHandler = std::function<void(int& keyCode, int shift)>;

// Installs the preview for the window's lifetime.
void InstallKeyPreview(QWidget* window, KeyPreviewHandler handler);

}  // namespace ui
