// Routines of the window still to be written: the cell editor and its key
// order, cell editability and row routines, inserting and deleting rows,
// validating and deleting a list header, the filter boxes' state, filter
// templates and look-ups. Until each has its
// own file it stays here, doing nothing: a header is taken as valid, no cell
// opens for editing, no row is deleted.
#include "FrmTarifario.h"

void FrmTarifario::MsflexGridEdt(int) {}
bool FrmTarifario::ColEdit(int, int) { return false; }
void FrmTarifario::TextPropiedades(QLineEdit*, int) {}
void FrmTarifario::EditKeyCode(int) {}
void FrmTarifario::BlanqueaFila(int) {}
bool FrmTarifario::DatosValidos() { return true; }
void FrmTarifario::ActualizarDatos() { HuboError = true; }
void FrmTarifario::CmdConsultar() {}
void FrmTarifario::MsflexKey(ui::FlexGrid*, std::int16_t&) {}
void FrmTarifario::AplicarPlantilla() {}
void FrmTarifario::CvDbGrid1_MsFlexGridDblClick() {}
void FrmTarifario::CvDbGrid1_MSFlexGridKeyPress(std::int16_t&) {}
void FrmTarifario::CvDbGrid1_txtEditGotFocus() {}
void FrmTarifario::CvDbGrid1_txtEditKeyDown(std::int16_t&, std::int16_t&) {}
void FrmTarifario::CvDbGrid1_txtEditKeyPress(std::int16_t&) {}
void FrmTarifario::TbarPlantilla_ButtonClick(const QString&) {}
void FrmTarifario::CboPlantilla_Click() {}
void FrmTarifario::HabilitaFiltros(bool) {}
