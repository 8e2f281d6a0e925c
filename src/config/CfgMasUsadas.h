#pragma once
// The start-up snapshot: the most used settings of group "DATOS" and three
// columns of the logged-in user's row, copied once into the settings layer's
// globals (gMostrarStockEnConsultas ... gTopDefault) so the rest of the
// program reads a field instead of the configuration table.
#include <QString>

// `carpetaPrograma` is the program folder ending in its separator. Never
// reports an error: a read that fails leaves its field as it was. Writes the
// two focus colours back to the table when they are unusable (both equal).
void CfgMasUsadas(const QString& carpetaPrograma);
