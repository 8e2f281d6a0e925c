// The list's link to the article master (columns that come from the master,
// and the whole list feeding the master), its VAT-inclusive flag and the
// refresh of its costs from the master.
//
// Each of these changes every row of one list (code and type) with one
// statement per column; where more than one statement runs they form one
// transaction, so a failure leaves the list as it was and the user is told.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "pricelists/DatosTarifario.h"

#include "common/widgets/Dll_Display.h"
#include "common/widgets/frmMsgBox.h"
#include "config/Cfg.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlArray.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

using accesos::util;

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString FrmTarifario::codigoListaVinculo() const {
  return util().FormatoCodigo(vb::Trim(txtFields.ByDataField(QStringLiteral("IDLISTA"))->text()), 4);
}


QString FrmTarifario::digitosVinculo() const {
  QString digitos;
  for (int i = 0; i <= 8; ++i)
    if (chkAct[i]->isChecked()) digitos += QString::number(i);
  return digitos;
}

bool FrmTarifario::escribirLista(bool ok, const QString& error) {
  if (ok) return true;
  ui::MsgBox(QStringLiteral("No se pudo actualizar la lista; no se modificó nada.") + kCrLf + error,
             ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al Operador"));
  return false;
}

// ---- columns that come from the article master ---------------------------------------

void FrmTarifario::chkAct_Click(int Index) {
  QCheckBox* box = chkAct[Index];
  // The whole list feeds the master: no single column can be linked.
  if (ChkActualizaBase->isChecked()) {
    box->setChecked(false);
    return;
  }
  // Code is setting the boxes (a list is being shown): nothing to ask.
  if (!Mostrar) return;
  // The box being put back after a "No".
  if (revertirVinculo_) {
    revertirVinculo_ = false;
    return;
  }

  const bool marcada = box->isChecked();
  common::frmMsgBox aviso;
  aviso.lblTexto->setText(marcada ? QStringLiteral("Esta campo se actualice a travez del maestro de Artículos.") +
                                        kCrLf + QStringLiteral("¿Desea continuar?")
                                  : QStringLiteral("¿Desea desvincular el campo seleccionado del maestro de Artículos?"));
  // Beside the box, in the frame's coordinates of the tab.
  if (QWidget* pagina = frmAct->parentWidget())
    aviso.move(pagina->mapToGlobal(QPoint(box->x(), frmAct->y() + box->y())));
  ui::ShowModal(&aviso, this);

  if (aviso.Opcion) {
    const DatosTarifario::Escritura r = datosLista().VincularColumnas(digitosVinculo());
    if (escribirLista(r.ok, r.error)) return;
  }
  revertirVinculo_ = true;
  box->setChecked(!marcada);
  // The change above raises no click when only the user's clicks are wired.
  revertirVinculo_ = false;
}

// ---- the whole list feeds the article master -----------------------------------------

void FrmTarifario::ChkActualizaBase_Click() {
  const auto grabarClave = [](const char* valor) {
    GrabaCfg(QStringLiteral("ActualizaArticuloDesdeLista"), vb::Variant(QString::fromLatin1(valor)), QString(), false,
             QStringLiteral("DATOS"), true, false);
  };
  const auto preguntar = [](const QString& texto, const QString& pregunta) {
    return ui::MsgBox(texto + kCrLf + pregunta, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                      QStringLiteral("ATENCIÓN")) == ui::vbYes;
  };

  if (!Cargando) {
    if (ultimoActualizaBase_ != 1 && ChkActualizaBase->isChecked()) {
      // The column links of the moment stay stored until the list is unlinked.
      const auto vincular = [this] {
        const DatosTarifario::Escritura r = datosLista().VincularAlMaestro(digitosVinculo());
        return escribirLista(r.ok, r.error);
      };
      const bool vinculada = preguntar(QStringLiteral("SE ACTUALIZARÁ EL MAESTRO DE ARTÍCULOS."),
                                       QStringLiteral("¿CONFIRMA LA ACTUALIZACIÓN?")) &&
                             vincular();
      if (!vinculada) {
        // Declined or refused by the database: the list stays unlinked.
        ultimoActualizaBase_ = 0;
        ChkActualizaBase->setChecked(false);
      }
      grabarClave(vinculada ? "SI" : "NO");
    }
    if (ultimoActualizaBase_ != 0 && !ChkActualizaBase->isChecked()) {
      const auto desvincular = [this] {
        const DatosTarifario::Escritura r = datosLista().DesvincularDelMaestro();
        return escribirLista(r.ok, r.error);
      };
      const bool desvinculada = preguntar(QStringLiteral("ESTÁ LISTA DEJARÁ DE INFLUIR SOBRE EL MAESTRO DE ARTÍCULOS"),
                                          QStringLiteral("¿CONFIRMA?")) &&
                                desvincular();
      if (!desvinculada) {
        ultimoActualizaBase_ = 1;
        ChkActualizaBase->setChecked(true);
      }
      grabarClave(desvinculada ? "NO" : "SI");
    }
    // A linked list has no single linked column on the screen.
    const bool mostrar = Mostrar;
    Mostrar = false;
    if (ChkActualizaBase->isChecked())
      for (QCheckBox* c : chkAct) c->setChecked(false);
    Mostrar = mostrar;
  }
  VerConfignota();
  ultimoActualizaBase_ = ChkActualizaBase->isChecked() ? 1 : 0;
  SSTab1->setTabEnabled(2, ChkActualizaBase->isChecked());
}

// ---- prices with VAT -----------------------------------------------------------------

void FrmTarifario::ChkConIVa_Validate(bool& Cancel) {
  Q_UNUSED(Cancel);
  const QString codigo = codigoListaVinculo();
  const bool conIva = ChkConIVa->isChecked();
  common::Dll_Display& aviso = common::gDisplay();
  aviso.CartelInicio(QStringLiteral("Cambio Condicion de iva"), false);
  bool cancelado = false;
  aviso.CartelMostrar(cancelado, vb::Variant((conIva ? QStringLiteral("Espere... el sistema esta asignando el iva a la lista ")
                                                     : QStringLiteral("Espere... el sistema esta quitando el iva a la lista ")) +
                                             codigo));
  const DatosTarifario datos = datosLista();
  const DatosTarifario::Escritura r = datos.GrabarConIva(conIva);
  const bool grabado = escribirLista(r.ok, r.error);
  aviso.CartelCerrar();
  if (grabado) return;
  // The box shows what the list's rows still hold.
  if (const std::optional<bool> filas = datos.ConIvaDeFilas()) ChkConIVa->setChecked(*filas);
}

// ---- costs from the article master ---------------------------------------------------

void FrmTarifario::CmdCosto_Click() {
  // Only the rows of this list's own type: a purchase and a sales list may
  // share a code.
  const DatosTarifario::Escritura r = datosLista().CostosDelMaestro();
  escribirLista(r.ok, r.error);
}
