// Routines of the window still to be written: the cell editor and its key
// order, cell editability and row routines, field and cell validation,
// saving a cell, adding rows, inserting and deleting rows. Until each has
// its own file it stays here, doing nothing: no cell opens for editing,
// nothing is saved or deleted.
#include "FrmTarifario.h"

void FrmTarifario::MsflexGridEdt(int) {}
bool FrmTarifario::ColEdit(int, int) { return false; }
void FrmTarifario::TextPropiedades(QLineEdit*, int) {}
void FrmTarifario::EditKeyCode(int) {}
void FrmTarifario::BlanqueaFila(int) {}
bool FrmTarifario::ExisteArticuloEnGrid(const QString&) { return false; }
void FrmTarifario::UpdateaCampo() {}
void FrmTarifario::CampoValida(QLineEdit*) { HuboError = false; }
void FrmTarifario::MsflexKey(ui::FlexGrid*, std::int16_t&) {}
void FrmTarifario::CvDbGrid1_MsFlexGridDblClick() {}
void FrmTarifario::CvDbGrid1_MSFlexGridKeyPress(std::int16_t&) {}
void FrmTarifario::CvDbGrid1_txtEditGotFocus() {}
void FrmTarifario::CvDbGrid1_txtEditKeyDown(std::int16_t&, std::int16_t&) {}
void FrmTarifario::CvDbGrid1_txtEditKeyPress(std::int16_t&) {}
