#pragma once
// The window helpers of Utilidades: placing a window and the date picker.
#include <QString>

class QDate;
class QWidget;

namespace corwprint {

// Centres the window on its screen, or over its parent window when
// `sobrePropietario` is true and it has one.
void UbicarFormulario(QWidget* ventana, bool sobrePropietario = false);
// A small modal date picker. True when the user accepted; the date is then
// written back ("dd/mm/yyyy" in the text form). The text's date, when it
// holds one, is the starting date, else today.
bool ElegirFecha(QString& fecha, QWidget* propietario = nullptr);
bool ElegirFecha(QDate& fecha, QWidget* propietario = nullptr);

}  // namespace corwprint
