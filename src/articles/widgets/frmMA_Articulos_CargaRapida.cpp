// "CARGA RAPIDA": the quick creation window, whose last saved article is
// then loaded here.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/quick/FrmArtAlta.h"

#include <QLineEdit>

void frmMA_Articulos::CmdBaseMaestra_Click() {
  const QString nuevo = articulos::CargaRapida(this);
  QLineEdit* codigo = txtFields[0];
  if (!nuevo.isEmpty()) {
    codigo->setText(nuevo);
    CampoValida(codigo);
  }
  codigo->setFocus();
}
