#pragma once
// The windows the data layer shows through DB_Dll: the open dialog of a
// local database file and the window of the repair of a lost connection.
// The program installs them at its start (the connection dialog registers
// itself: frmAcceso::RegistrarComoDialogoAcceso).
void RegistrarDialogosDatos();
