// Routines of the window still to be written: the cell editor and its key
// order, cell editability and row routines, field and cell validation,
// saving a cell, adding rows, inserting and deleting rows, validating and
// deleting a list header, filter templates and look-ups. Until each has its
// own file it stays here, doing nothing: a header is taken as valid, no cell
// opens for editing, nothing is saved or deleted.
#include "FrmTarifario.h"

bool FrmTarifario::ExisteArticuloEnGrid(const QString&) { return false; }
void FrmTarifario::UpdateaCampo() {}
void FrmTarifario::CampoValida(QLineEdit*) { HuboError = false; }
bool FrmTarifario::DatosValidos() { return true; }
void FrmTarifario::ActualizarDatos() { HuboError = true; }
void FrmTarifario::CmdConsultar() {}
void FrmTarifario::AplicarPlantilla() {}
void FrmTarifario::TbarPlantilla_ButtonClick(const QString&) {}
void FrmTarifario::CboPlantilla_Click() {}
