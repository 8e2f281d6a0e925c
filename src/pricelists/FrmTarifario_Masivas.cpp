// The bulk operations of the list (adding articles, formulas, the link to
// the article master, VAT-inclusive prices, cost refresh, the expert
// statement, publishing, completing cells, other lists). Their buttons are
// there; until they are built they say so and leave the list as it was.
#include "FrmTarifario.h"

#include "grid/CvDbGrid.h"
#include "grid/ExportacionHtml.h"

#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QTabWidget>

void FrmTarifario::avisoNoDisponible() {
  ui::MsgBox(QStringLiteral("Esta operación todavía no está disponible."), ui::vbInformation,
             QStringLiteral("Aviso al Operador"));
}

void FrmTarifario::CmdOpcion_Click(int) { avisoNoDisponible(); }

void FrmTarifario::CmdExcel_Click() { ExportacionHtml::CmdExcel(this, *CvDbGrid1->MsFlexGrid); }
