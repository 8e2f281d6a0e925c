// The list's spreadsheet export. The list-wide commands live in their own
// files: formulas, bulk add, the link to the article master, fill-down and
// the expert statement.
#include "FrmTarifario.h"

#include "grid/widgets/CvDbGrid.h"
#include "grid/widgets/ExportacionHtml.h"

void FrmTarifario::CmdExcel_Click() { ExportacionHtml::CmdExcel(this, *CvDbGrid1->MsFlexGrid); }
