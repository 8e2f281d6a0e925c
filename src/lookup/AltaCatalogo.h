#pragma once
// Creating a missing entry of a small catalogue from the code search: the
// typed text becomes the description of a new row whose code is the next
// number of the table, right-aligned with blanks to the table's code width.
// Purchase and sale reasons also get their eight ledger-account rows, copied
// from an existing reason. Every statement runs on the connection given (the
// code search's own); the row and its satellites are written as one unit of
// work on it, with their notes for the other databases (sent after the
// commit), and a code another station took in the meantime is never reused:
// the insert is retried with the next free number.
#include <QString>

namespace ado {
class Connection;
}

namespace lookup {

// The code width of new entries of the catalogues that offer creation.
inline constexpr int kAnchoCodigoAlta = 4;
inline constexpr int kAnchoCodigoMantenimiento = 25;

// Whether creation is offered for the table (any case) and user; sets the
// code width (4 or 25). A blank user is not checked; any other needs the
// table's task in TA_TAREAS. A table that offers no creation gives false
// without a query, and so does a rights check that fails: a right that
// cannot be read is not granted.
bool AltaDisponible(ado::Connection& cn, const QString& tabla, const QString& usuario, int& largoCodigoAlta);

// Creates the entry in one transaction; returns the new code as stored, or
// an empty text after telling the user why nothing was created (a blank text
// or table returns "" silently). The description keeps what was typed,
// apostrophes and commas included, fitted to 50 characters. `cuenta` goes
// into a new maintenance item. A width of 0 or less takes the table's own.
QString AltaRegistro(ado::Connection& cn, const QString& tabla, const QString& columnaClave,
                     const QString& columnaDescripcion, const QString& descripcion, const QString& cuenta,
                     int largoCodigoAlta);

// The steps of the creation.
// The next code of the table: the highest code that begins with a blank or
// a 9, read as a number, plus one, right-aligned to the width (a longer
// number is not cut). 1 when there is none.
QString CodigoNuevoAlta(ado::Connection& cn, const QString& tabla, const QString& columnaClave, int largoCodigoAlta);
// Writes the entry under `codigo` (the next free code when empty or when
// another station has taken it since), without the checks of the typed text.
// Returns the code written, or "" after telling the user why nothing was.
QString GrabaAlta(ado::Connection& cn, const QString& tabla, const QString& columnaClave,
                  const QString& columnaDescripcion, const QString& descripcion, const QString& cuenta,
                  int largoCodigoAlta, QString codigo);

}  // namespace lookup
