#pragma once
// What the look-ups put into a statement besides bound values: table and
// column names taken from definitions or callers, checked before they reach
// SQL, and the typed text of a LIKE search, escaped so that it matches only
// itself.
#include <QString>

namespace lookup {

// A table or view: a plain name (letters, digits, "_"), optionally after an
// owner ("dbo.V_TA_RUBROS"), or one bracketed name ("[MA_CAMIONES]").
bool EsNombreTabla(const QString& nombre);
// A column list: "*" or column names (optionally table-qualified) separated
// by commas, blanks around each allowed.
bool EsListaColumnas(const QString& lista);

// Raise error 5 naming the refused text unless it passes the checks above.
void ExigeNombreTabla(const QString& nombre);
void ExigeListaColumnas(const QString& lista);

// The text with the LIKE escape character and "%", "_" and "[" escaped, for
// a pattern written "column LIKE ? ESCAPE '\'" (kEscapeLike).
QString EscapaLike(const QString& texto);
inline const QString kEscapeLike = QStringLiteral(" ESCAPE '\\'");

}  // namespace lookup
