// Provisional forms of the loading of an article, of the detail grids and of
// the code routines, so the window opens and shows a stored article while
// their own files are written. Each is replaced by its full form.
#include "frmMA_Articulos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>

void frmMA_Articulos::AsignarDatos() {
  // The record's columns into the boxes and flags bound to them.
  const ado::Fields campos = mRsArticulo.Fields();
  QHash<QString, int> columnas;
  for (int i = 0; i < campos.Count(); ++i) columnas.insert(campos.Item(i).Name().toUpper(), i);
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  for (QLineEdit* box : txtFields) {
    const auto c = columnas.constFind(ui::DataField(box).toUpper());
    if (c != columnas.cend()) box->setText(util.SinNulo(campos.Item(*c).Value()).toString());
  }
  for (QCheckBox* box : ChkFields) {
    const auto c = columnas.constFind(ui::DataField(box).toUpper());
    if (c != columnas.cend()) box->setChecked(util.SinNulo(campos.Item(*c).Value()).toString().trimmed() == u"1");
  }
  mModificando = true;
}

void frmMA_Articulos::InicializaGrids() {}
void frmMA_Articulos::AsignarPersonalizados() {}
void frmMA_Articulos::CargaTallesColores() {}
void frmMA_Articulos::BuscaNumeroDisponible() {}
