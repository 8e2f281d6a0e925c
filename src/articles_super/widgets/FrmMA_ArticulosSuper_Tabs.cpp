// The two tab controls, the paged list of every article ("Planilla") that
// opens an article into the window, the small commands of the general tab
// and the size, colour and sex lists.
#include "FrmMA_ArticulosSuper.h"

#include "articles/widgets/FrmSimilares.h"
#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/ReglasArticuloSuper.h"
#include "common/Lanzador.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {
using accesos::util;
}  // namespace

void FrmMA_ArticulosSuper::SSTab1_Click(int) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] { CvDbGrid1->setVisible(false); });
  switch (SSTab1->currentIndex()) {
    case 2:
      e.run([&] {
        if (FrmPrecios->isEnabled()) CmdPreciosHis_Click();
      });
      break;
    case 3:
      e.run([&] {
        LblMensajeLista->setStyleSheet(QStringLiteral("background-color: white;"));
        if (!Edicion.listasCargadas) CargaListasDeLaPestana();
      });
      break;
    case 6:
      e.run([&] {
        const QRect tab = ui::PixelsToTwips(SSTab1->geometry());
        const int alto = tab.height() + ui::PixelsToTwips(MSFlexGrid6->height()) - 300;
        CvDbGrid1->setGeometry(
            ui::TwipsToPixels(QRect(tab.left(), tab.top() + 300, ui::PixelsToTwips(width()) - 100, alto)));
        CvDbGrid1->setVisible(true);
        CvDbGrid1->raise();
        CargaTabArti();
      });
      break;
    default:
      break;
  }
}

void FrmMA_ArticulosSuper::SSTab2_Click(int) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  switch (SSTab2->currentIndex()) {
    case 0:
      e.run([&] { campo(QStringLiteral("DESCRIPCION"))->setFocus(); });
      break;
    case 1:
      e.run([&] { DatosTab1(); });
      break;
    case 2:
      e.run([&] { campo(QStringLiteral("UD_CPRA"))->setFocus(); });
      break;
    default:
      break;
  }
}

void FrmMA_ArticulosSuper::CargaTabArti() {
  cargaPlanillaArticulos(articulos_super::DatosArticuloSuper::ConsultaPlanillaArticulos(), QStringLiteral("PlanArt"),
                         true);
}

void FrmMA_ArticulosSuper::EDITAR() {
  if (ui::BusyScope::busy(this)) return;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  QString codigo;
  // The code as the list read it, not as its cell shows it.
  e.run([&] { codigo = ConsultaPaginada::textoCelda(CvDbGrid1->Valor(CvDbGrid1->MsFlexGrid->Row(), 1)); });
  if (vb::Trim(codigo).isEmpty()) return;
  // Edits pending on the shown article are lost only when the user says so.
  if (!confirmaReemplazo()) return;
  Edicion.editado = false;
  e.run([&] { SSTab1->setCurrentIndex(0); });
  bool abierto = false;
  e.run([&] { abierto = CargarCodigo(codigo); });
  e.run([&] {
    if (abierto) txtFields[1]->setFocus();
  });
}

void FrmMA_ArticulosSuper::CmdUnidadesDeMedida_Click() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    // One argument: a code with blanks arrives whole; the session's
    // connection goes with it, never the user's password.
    const QString ruta = util().ConBarra(vb::App::Path()) + QStringLiteral("equivalencias");
    qint64 tarea = 0;
    common::IniciarProceso(ruta, {common::TextoLanzamiento(campo(QStringLiteral("IDARTICULO"))->text())}, &tarea);
  });
}

void FrmMA_ArticulosSuper::CmdArtSimilares_Click() {
  auto* f = new FrmSimilares;
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->iIdarticulo = vb::Trim(campo(QStringLiteral("Idarticulo"))->text());
  f->show();
}

// ---- sizes, colours and sexes ------------------------------------------------------------------

void FrmMA_ArticulosSuper::CargaTalleColorSexo() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const articulos_super::DatosArticuloSuper datos(sesion().gDB());
  e.run([&] {
    if (const auto talles = datos.TallesHabilitados()) {
      Edicion.talles = *talles;
      dpdTalle->clear();
      dpdTalle->addItems(Edicion.talles);
    }
  });
  e.run([&] {
    if (const auto colores = datos.ColoresHabilitados()) {
      Edicion.colores = *colores;
      dpdColor->clear();
      dpdColor->addItems(Edicion.colores);
    }
  });
  e.run([&] {
    dpdSexo->clear();
    dpdSexo->addItems(articulos_super::EntradasSexo());
  });
  for (QComboBox* c : {dpdTalle, dpdColor, dpdSexo})
    if (c->count() > 0) c->setCurrentIndex(0);
}

void FrmMA_ArticulosSuper::FrmTalleColorSexo_AlFrente() { FrmTalleColorSexo->raise(); }

// ---- the currency ----------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::CmbMoneda_Click() {
  // Showing the article again in the chosen currency replaces what was typed.
  if (Edicion.EsModificacion() && !confirmaReemplazo()) {
    const int antes = Edicion.moneda.isEmpty() ? 0 : Edicion.moneda.toInt() - 1;
    const QSignalBlocker quieto(CmbMoneda);
    CmbMoneda->setCurrentIndex(antes);
    return;
  }
  CargaMonedaCotizacion();
  mCambioMoneda = true;
  Edicion.editado = false;
  AsignarDatos();
  mCambioMoneda = false;
}
