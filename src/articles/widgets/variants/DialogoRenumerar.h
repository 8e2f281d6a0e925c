#pragma once
// The hidden maintenance button's dialogue: asks for the access code (prompt
// "clave", title "no usar RENUMERAR"), refuses a wrong one with "CLAVE
// INCORRECTA", asks before it starts, runs the repair with the window's
// input held back and tells what it did or why it failed.
#include <QString>

#include <functional>

class DB_Dll;
class QWidget;

namespace articulos::variantes {

// True when the repair ran and was committed. `progreso` receives the texts
// of the window's status line ("" at the end).
bool PideYRenumera(QWidget* ventana, DB_Dll& db, const std::function<void(const QString&)>& progreso = {});

}  // namespace articulos::variantes
