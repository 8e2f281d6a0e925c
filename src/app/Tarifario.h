#pragma once
// The start of the program: connect, load the settings, check the user,
// record the session, then show the price-list window. From then on every
// action comes from a window event.
#include <QString>
#include <cstdint>

// The start routine. False when the start ended the program (the program's
// end was requested and has returned, as in tests); a program folder that
// cannot be written ends it first, naming the folder. Every failure says why
// on the error output and, but for that folder, in the error log.
bool Main();

// The start every program of the suite shares: the services, the program
// folder, the connection, the user check and the session row. False when
// the start ended the program (see Main).
bool IniciarPrograma();

// The spine of the start: the notice, the launch text (the command line when
// `Parametros` is empty; with `UltimoValor` and no text, the INI section of
// the last connection), the main connection (with the connection dialog when
// server or user are blank), the statistics connection, the settings
// snapshot, the user check with up to three attempts in the dialog, and the
// session row. Returns true with all of this in place; on any failure it
// asks for the program's end and returns false.
bool VerificaConexion(bool UltimoValor, const QString& Parametros, QString& ConnString, std::int32_t lCursor);

// Hands the routines of the upper layers to the data layer: the connection
// dialog, the common window look, the statistics configuration and the
// session data of the web-application link.
void RegistrarServicios();
