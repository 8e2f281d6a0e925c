#pragma once
// The search definitions of the generic look-up, kept in two files of the
// program folder:
// - "consultas.crv": one RegConsulta per searchable table, found by reading
//   from the first record on (the first record of a table wins). Records
//   are only ever appended.
// - "CONSULTASLEN.CRV": one line per table, `"TABLE","W1|W2|...|"` with CR LF,
//   the widths of its columns in the look-up window.
// File names are matched without regard to case, as on the suite's own
// systems, so "CONSULTAS.CRV" and "consultas.crv" are one file.
#include "RegConsulta.h"

#include <QList>
#include <QString>
#include <functional>

namespace lookup {

// The path itself when it exists, else an existing file of the same folder
// whose name differs only in case, else the path unchanged.
QString RutaSinDistinguirCaso(const QString& ruta);

// Calls `visitar` for each whole record of the file, in order, until it
// answers true (a trailing partial record is not read). False when there is
// no such file; a file that cannot be read raises a run-time error.
bool RecorreConsultas(const QString& ruta, const std::function<bool(const RegConsulta&)>& visitar);

// Appends the records, each at record number (file length \ 1202) + 1, with
// Titulo, Campos and Filtro trimmed and Tabla as given; an absent file is
// created. Record numbers are 16-bit: beyond 32,767 records error 6 is
// raised. A file that cannot be opened or written raises a run-time error.
void AgregaRegConsultas(const QString& ruta, const QList<RegConsulta>& registros);

// Appends the eleven default definitions to the file named by the look-up
// window's ArchivoConsultas. Errors go to the caller.
void CreaConsultasDefault();

// For "v_mv_tropa" and "V_MV_TROPA_STOCK" (any case) appends the view's
// definition (Tabla stored as given) and writes its column widths; any other
// name does nothing. Errors are swallowed: the caller sees no difference.
void CreaConsultasTropa(const QString& Tabla);

// Makes CONSULTASLEN.CRV hold the line (Tabla, Anchos) in place of any
// earlier line of that table (any case); it always ends up last. Failures
// are not reported, and the file is replaced only by a complete copy, so no
// other table's line is ever lost.
void GrabaAnchosConsulta(const QString& Tabla, const QString& Anchos);

// The select list and the searched column of a table from its definition:
// "|A|B|C|" gives "A,B,C" and "A". V_MA_ARTICULOS and STK_MA_ARTICULOS get
// their columns prefixed with the table name; STK_MA_ARTICULOS may use the
// V_MA_ARTICULOS record and then also gets the stock columns (never the
// searched one). No file or no record: "*" and an empty search column. A
// definition of fewer than two columns raises error 5. Errors are not caught.
void LeeCamposConsulta(const QString& Tabla, QString& Campos, QString& CampoBusqueda);

}  // namespace lookup
