// The detail switch, the clearing of the detail, the two main tab controls
// and the paged list of every article.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"
#include "frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/widgets/AccesosVentana.h"

#include "commandbar/widgets/UtilCor.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using accesos::campos;

}  // namespace

void frmMA_Articulos::ConsultaSegunCampo(const QLineEdit* box) {
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(box)).isEmpty());
}

void frmMA_Articulos::DetalleOn(bool flag) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    for (QLineEdit* box : txtFields) box->setEnabled(flag);
    cmdTalles->setEnabled(flag);
    for (QCheckBox* box : ChkFields) box->setEnabled(flag);
    MSFlexGrid2->setEnabled(flag);
  });
  e.run([&] {
    txtFields[campos().IndiceCampo(QStringLiteral("IdArticulo"), txtFields)]->setEnabled(!flag);
    UtilCor1->setNuevoEnabled(!flag);
    UtilCor1->setCerrarEnabled(!flag);
    UtilCor1->setCancelarEnabled(flag);
    UtilCor1->setBorrarEnabled(flag);
    UtilCor1->setGrabarEnabled(flag);
  });
  e.run([&] {
    if (!Edicion.modificaPrecio) UtilCor1->setBorrarEnabled(false);
  });
  e.run([&] {
    CmbMoneda->setEnabled(flag);
    CmdCotizar->setEnabled(flag);
    CmdUnidadesDeMedida->setEnabled(flag && Edicion.EsModificacion());
  });
  e.run([&] { HabilitaPestanas(flag, Edicion.modificaPrecio); });
  e.run([&] {
    // Prices stay closed to a user without the right, new article or not.
    if (Edicion.ajustes.noModPreciosDesdeMaestro || !Edicion.modificaPrecio) FrmPrecios->setEnabled(false);
  });
  e.run([&] {
    for (const char* dato : {"CostoInsumos", "FhUltimoCosto", "FhAlta"})
      txtFields[campos().IndiceCampo(QLatin1String(dato), txtFields)]->setEnabled(false);
  });
}

void frmMA_Articulos::InicializaDetalle() {
  if (Edicion.codigoTomado) return;
  if (!ChkLimpiar->isChecked()) {
    campos().LimpiarCampos(this, 1);
    return;
  }
  for (const char* dato : {"FhUltimoCosto", "FhAlta"})
    txtFields[campos().IndiceCampo(QLatin1String(dato), txtFields)]->clear();
}

void frmMA_Articulos::SSTab1_Click(int) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] { CvDbGrid1->setVisible(false); });
  e.run([&] {
    if (SSTab1->currentIndex() != 4) return;
    UtilCor1->setConsultaEnabled(true);
    MSFlexGrid2->setFocus();
  });
  e.run([&] {
    if (SSTab1->currentIndex() != 5) return;
    // Over the tab area and the picture panel.
    const QRect tab = ui::PixelsToTwips(SSTab1->geometry());
    const int ancho = ui::PixelsToTwips(width());
    CvDbGrid1->setGeometry(ui::TwipsToPixels(QRect(tab.left(), tab.top() + 300, ancho - 300, tab.height() - 600)));
    CvDbGrid1->setVisible(true);
    CvDbGrid1->raise();
    CargaTabArti();
  });
}

void frmMA_Articulos::SSTab2_Click(int) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  switch (SSTab2->currentIndex()) {
    case 0:
      e.run([&] { campoPorDato(QStringLiteral("descripcion"))->setFocus(); });
      break;
    case 1:
      e.run([&] {
        QLineEdit* costo = campoPorDato(QStringLiteral("Costo"));
        if (costo->isEnabled())
          costo->setFocus();
        else
          campoPorDato(QStringLiteral("Impuestos"))->setFocus();
      });
      e.run([&] { MuestraPreciosSinIva(); });
      break;
    case 2:
      e.run([&] { campoPorDato(QStringLiteral("UD_CPRA"))->setFocus(); });
      break;
    default:
      break;
  }
}

void frmMA_Articulos::CargaTabArti() {
  cargaPlanillaArticulos(articulos::DatosArticulo::ConsultaPlanillaArticulos(), QString(), false);
}

void frmMA_Articulos::EDITAR() {
  if (ui::BusyScope::busy(this)) return;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  QString codigo;
  e.run([&] { SSTab1->setCurrentIndex(0); });
  // The code as the list read it, not as its cell shows it.
  e.run([&] { codigo = ConsultaPaginada::textoCelda(CvDbGrid1->Valor(CvDbGrid1->MsFlexGrid->Row(), 1)); });
  bool cargado = false;
  e.run([&] { cargado = CargarCodigo(codigo); });
  e.run([&] {
    if (cargado) txtFields[1]->setFocus();
  });
}

