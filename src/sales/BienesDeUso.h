#pragma once
// Whether a ledger account holds fixed assets, with its two depreciation
// accounts (accumulated and of the period).
#include <QString>

class DB_Dll;

// `QueCuenta` is cleaned of NUL characters and blanks and reaches SQL bound.
// An unknown account: false and two empty codes. A flag never set (Null)
// reads as false. A failing read goes to the error treatment.
bool EsBiendeUso(DB_Dll& db, const QString& QueCuenta, QString& CDAcum, QString& CdEjer);
