#pragma once
// The common look of windows (fonts, palette, coloured accept and cancel
// buttons) belongs to the settings layer above this library. The program
// hands it in at start; the windows of this library apply it at their load.
#include <functional>

class QWidget;

void setEstiloVentana(std::function<void(QWidget*)> aplicar);
// Applies the common look when one was handed in; errors are passed over.
void AplicarEstiloVentana(QWidget* ventana);
