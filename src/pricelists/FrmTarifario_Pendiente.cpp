// Routines of the window still to be written: the cell editor and its key
// order, cell editability and row routines, field and cell validation,
// saving a cell, adding rows, inserting and deleting rows. Until each has
// its own file it stays here, doing nothing: no cell opens for editing,
// nothing is saved or deleted.
#include "FrmTarifario.h"

bool FrmTarifario::ExisteArticuloEnGrid(const QString&) { return false; }
void FrmTarifario::UpdateaCampo() {}
void FrmTarifario::CampoValida(QLineEdit*) { HuboError = false; }
