#pragma once
// The program's common error dialog: shows the error, appends the answered
// error to CVERR.LOG in the temporary folder and returns the button pressed,
// which tells the caller to repeat the failing step (4), go on with the next
// one (5) or leave (any other).
#include <QString>
#include <optional>

namespace vb {
class VbError;
}

// Buttons: a message-box style (default abort, retry and ignore with the
// critical icon). A null routine name counts as not given (no " - name" in
// the title or the log). No dialog for error number 0: the result is 0.
int TratamientoErrores2(const vb::VbError& err, int botones = 18, const QString& rutina = {});

// The dialog and its log line as both error dialogs of the program show
// them: prompt "Ha ocurrido el Siguiente Error (n) description", title
// source [" - " routine] + finTitulo, one line appended to `archivoLog`
// (Windows-1252, CRLF). `conAcentos` chooses the log words " Respondió : "
// and "Sí" (the data-access object's) over " Respondio : " and "Si".
// Nothing is shown or written for error number 0. Passwords in the message
// never reach the screen or the log.
int DialogoErrorConLog(const vb::VbError& err, int botones, const std::optional<QString>& rutina,
                       const QString& archivoLog, const QString& finTitulo, bool conAcentos);

// One line in the program's error log (the data-access object's log,
// CVERR.LOG in the program folder unless it names another), without a
// dialog: for failures the user was told of in other words, or could not be.
// Passwords never reach the log. False when the log cannot be written.
bool AnotarError(const QString& rutina, const QString& mensaje);
