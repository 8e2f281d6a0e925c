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

void FrmTarifario::chkAct_Click(int Index) {
  QCheckBox* box = chkAct[Index];
  if (ChkActualizaBase->isChecked()) {
    box->setChecked(false);
    return;
  }
  // Code restoring the boxes (Mostrar cleared) writes nothing and asks nothing.
  if (!Mostrar) return;
  avisoNoDisponible();
  const bool mostrar = Mostrar;
  Mostrar = false;
  box->setChecked(!box->isChecked());
  Mostrar = mostrar;
}

void FrmTarifario::ChkActualizaBase_Click() {
  if (!Cargando) {
    avisoNoDisponible();
    Cargando = true;
    ChkActualizaBase->setChecked(!ChkActualizaBase->isChecked());
    Cargando = false;
  }
  VerConfignota();
  SSTab1->setTabEnabled(2, ChkActualizaBase->isChecked());
}

void FrmTarifario::ChkConIVa_Validate(bool& Cancel) {
  Q_UNUSED(Cancel);
  avisoNoDisponible();
  ChkConIVa->setChecked(!ChkConIVa->isChecked());
}

void FrmTarifario::CmdCosto_Click() { avisoNoDisponible(); }
void FrmTarifario::CmdEjecutar_Click() { avisoNoDisponible(); }
void FrmTarifario::CmdGuardar_Click() { avisoNoDisponible(); }
void FrmTarifario::cmdCompletar_Click() { avisoNoDisponible(); }
void FrmTarifario::cmdSubirLista_Click() { avisoNoDisponible(); }
void FrmTarifario::CmdBuscarOtras_Click() { avisoNoDisponible(); }

void FrmTarifario::CmdExcel_Click() { ExportacionHtml::CmdExcel(this, *CvDbGrid1->MsFlexGrid); }

void FrmTarifario::ImgFormulasHelp_Click() { FrmformulasHelp->setVisible(true); }
void FrmTarifario::lblCerrar_Click() { FrmformulasHelp->setVisible(false); }
