// A new use of the host's query: the controls it shows or hides, the column
// probe with the search filter's list, and the reset of the control.
#include "CvDbGrid.h"
#include "grid/CvDbGrid_Internos.h"

#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/ErrorProtocol.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace cvdbgrid;

void CvDbGrid::LoadCvDBGrid() {
  // The count of the query shown before is no longer wanted.
  conteoPendiente_.reset();
  if (consulta_.sinPaginar()) {
    Columnas_ = false;
    OcultarOrdenar_ = true;
  }
  consulta_.nuevaCarga();
  ColumnaOrden_ = 0;
  // The page goes to the second connection before the controls are set.
  anticiparPagina();
  setEnabled(true);
  cmdColumnas->setVisible(Columnas_);
  for (QWidget* w : {static_cast<QWidget*>(ImgOrdenN), static_cast<QWidget*>(ImgOrdenDesc),
                     static_cast<QWidget*>(ImgOrdenAsc), static_cast<QWidget*>(Toolbar2)})
    w->setVisible(!OcultarOrdenar_);
  CargarCampos();
  CancelarCarga_ = false;
  if (!cmdColumnas->isHidden()) LeerCampos();
  ConfigurarFlexGridModern();
  CargarPaginas();
}

QString CvDbGrid::EquiCampo(const QString& Campo, bool Equivalencia) const {
  return consulta_.EquiCampo(Campo, Equivalencia);
}

void CvDbGrid::CargarCampos() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err); });
  e.run([&] {
    txtBuscar->setText(QStringLiteral("Ingrese el texto a buscar..."));
    CboFiltroCampo->clear();
    CboFiltroCampo->addItem(QStringLiteral("Todos"));
    CboFiltroCampo->setCurrentIndex(-1);
  });
  QStringList filtro;
  e.run([&] { filtro = consulta_.sondear(sesion().gDB()); });
  e.run([&] {
    CboFiltroCampo->addItems(filtro);
    CboFiltroCampo->setCurrentIndex(-1);
  });
}

void CvDbGrid::Inicializa() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("Inicializa"));
  conteoPendiente_.reset();
  e.run([&] { MsFlexGrid->Clear(); });
  e.run([&] { setEnabled(false); });
  e.run([&] {
    txtEdit->clear();
    txtEdit->hide();
  });
  e.run([&] { consulta_.setOrdenSent(3); });
  // The rows gone, their pages and count go too: a cleared grid is one empty
  // page, not the pages of the query shown before it. The query itself stays
  // for the next load.
  e.run([&] {
    consulta_.setPaginaActual(1);
    consulta_.setUltimaPagina(1);
    llenarSelectorPaginas(1);
    lblPaginas->setText(QStringLiteral(" Página 1 de 1"));
    LblTotalReg->setText(QStringLiteral("Total Reg: "));
  });
  e.run([&] { AplicarEstiloFormulario(this, true, -1); });
}
