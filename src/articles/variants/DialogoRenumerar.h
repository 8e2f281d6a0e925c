#pragma once
// The hidden maintenance button's dialogue: asks for the access code (prompt
// "clave", title "no usar RENUMERAR"), refuses a wrong one with "CLAVE
// INCORRECTA", asks before it starts, runs the repair under the window's
// busy scope and tells what it did or why it failed.
class DB_Dll;
class QWidget;

namespace articulos::variantes {

// True when the repair ran and was committed.
bool PideYRenumera(QWidget* ventana, DB_Dll& db);

}  // namespace articulos::variantes
