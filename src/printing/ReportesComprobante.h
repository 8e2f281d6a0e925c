#pragma once
// Which report file prints a voucher, and each of its four copies: the
// files of TA_REPORTES by name (a station's own row first), the payment
// orders' fallback rows, the delivery-note form of its business unit, the
// electronic forms with and without QR by the voucher's date; each file
// resolved in the program folder (paths written for another system keep
// only their name), a notice and the default when it is missing, and
// printed from a copy kept in the temporary folder (a report printed from
// its definition reads the definition from the reports folder).
#include "printing/DatosImpresion.h"

#include <QString>

namespace imprimir {

// Copies 1 to 4 (index 0 to 3).
using CopiasReporte = std::array<QString, 4>;

// The file to print for `archivo` (as TA_REPORTES holds it; empty: the
// report's default), never empty. A file is there when it or its report
// definition is. When it is missing and the default is there, says so once
// for each NombreReporte; when the default is missing too, the print says
// which definition is missing.
QString RutaReporte(DatosImpresion& d, const QString& archivo, const QString& nombreReporte);

// The main report file of `nombre` (FC-A, LiqOPG, STK5 ...); `reportes`
// gets the four copies' files. A non-blank `conmutador` skips the station's
// own row. Errors go to the common error dialog.
QString NombreReporte(DatosImpresion& d, const QString& nombre, const QString& conmutador, CopiasReporte& reportes,
                      const QString& idComprobante);

// The cached copy of a report file: refreshed when missing, of another size
// or older than the file, written beside and renamed into place, and kept
// apart for each source path. The file itself when no copy can be made.
QString CopiaEnCache(const QString& archivo);

// A file named as TA_REPORTES holds it, on this system: a path with "\" or a
// drive is taken by its name in the program folder; the case of the name
// does not matter.
QString ArchivoLocal(const QString& archivo);

}  // namespace imprimir
