#pragma once
// The table-driven look-up: from the name of a catalogue table or view alone
// it works out the column that describes a row, its key and a further column
// to show, opens the look-up window over "select description,key from table
// filter" and hands back the chosen key. Also the performance hook and
// elapsed-seconds helpers of the start-up code (its status line is in
// widgets/MostrarEstado.h).
#include <QString>

namespace lookup {

// Table names compare without regard to case. The derived key keeps the
// caller's letter case ("v_ta_rubros" gives "IDrubro"). A covered table sets
// Descripcion, Clave and Extra (Extra empty where the table says so); any
// other name leaves them as passed. "TA_COMPROBANTES" and "V_TA_Cpte" turn
// `Tabla` into "VT_TA_Cpte".
void DerivaColumnasConsulta(QString& Tabla, QString& Descripcion, QString& Clave, QString& Extra);

// After DerivaColumnasConsulta: with consultas.crv in the program folder (and
// this not being one of the suite programs that bypass it) the look-up runs
// with the definitions and `Extra` added to the window's columns; on return
// `Clave` holds the chosen key and `Extra` that row's value of the extra
// column, both empty when nothing was chosen. Without the file and with
// `MostrarSinDefiniciones`, the plain look-up (a blank description selects
// every column): `Clave` the chosen key or empty, `Extra` untouched. Neither:
// nothing is shown and the three hold the derived names. `Filtro` is the
// caller's SQL after the table name (" WHERE ..."); the table and column
// names are checked as plain names first (error 5 otherwise). Errors go to
// the caller.
void DefinirQConsulta(QString& Tabla, QString& Descripcion, QString& Clave, QString& Extra,
                      bool MostrarSinDefiniciones, const QString& Filtro);

// A hook for timing the start-up steps; records nothing.
inline void RegistrarPerf(const QString&, float, const QString& = {}) {}

// Seconds since `Inicio` (a timer value: seconds since midnight), across
// midnight; below 0.01 counts as 0. `Ahora` defaults to the timer now.
float SegundosTranscurridos(float Inicio);
float SegundosTranscurridos(float Inicio, float Ahora);

}  // namespace lookup
