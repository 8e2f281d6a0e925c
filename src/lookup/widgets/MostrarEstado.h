#pragma once
// The status line of the start-up code.
#include <QString>

namespace lookup {

// Shows the trimmed text ("..." when blank) on the splash window
// ("frmSplash": caption and its "lblVersion") or on the main multi-document
// window ("frmMDI": its "LblDescBotonera"); with `ProcesarEventos` pending
// events then run once. Errors are ignored.
void MostrarEstado(const QString& Texto, bool ProcesarEventos);

}  // namespace lookup
