#pragma once
// The application user's check and the record of each run: a user is
// accepted against TA_USUARIOS (passwords stored as salted one-way hashes,
// compared exactly), the run's row of Control_Acceso is written once the
// user is accepted and closed when the main window unloads.
#include <QString>

// True when the user may work. The database's own name as user passes only
// with the configured database login password. Sets gUsuarioLogeado and,
// from the user's row (also for a wrong password), gEsAdministrador and
// gDB.gEsAdmin. A failure reaches the caller.
bool UsuarioValido(const QString& Usuario, const QString& Clave);

// Writes this run's Control_Acceso row (machine, user, program, menu task,
// entry time) and keeps its ID in gIdAcceso. `Texto` names the program
// (empty: this program). Failing steps are passed over; a row that cannot be
// written leaves gIdAcceso at 0.
void RegistraIngresoTarea(const QString& Texto = {});

// Closes this run's row: EGRESO is set only while it is still null.
void RegistraEgreso();

// The end of the run: closes the session row and releases the shared
// objects (the statistics and company-group connections stay).
void FinalizaAplicacion();

// The user's administrator flag; false for a missing user or a blank flag.
bool EsAdministrador(const QString& Usuario);

// The program name recorded for a run: second copies and variants of the
// suite's programs are recorded under the main program's name.
QString NormalizarPrograma(const QString& programa);
