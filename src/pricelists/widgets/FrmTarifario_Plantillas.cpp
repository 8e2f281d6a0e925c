// The filter fields that a list code enables, and the template bar: named
// sets of the window's control values, shared by every user.
#include "FrmTarifario.h"

#include "config/widgets/EstadoFormulario.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kClavePlantillas = QStringLiteral("v_tarifario");

}  // namespace

void FrmTarifario::HabilitaFiltros(bool h) {
  for (const char* campo : {"CodigoDesde", "CodigoHasta", "Descripcion", "RubroDesde", "RubroHasta"}) {
    const int i = txtFields.IndexOfDataField(QLatin1String(campo));
    txtFields[i]->setEnabled(h);
    if (QLabel* etiqueta = lblFiltros.value(i)) etiqueta->setEnabled(h);
    if (!h) txtFields[i]->setText(QString());
  }
  cmdFiltrar->setEnabled(h);
}

void FrmTarifario::AplicarPlantilla(const QString& Cual) {
  // Every failure is passed over: the next step runs.
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  if (vb::Trim(CboPlantilla->currentText()).isEmpty()) {
    ui::MsgBox(QStringLiteral("Debe seleccionar una plantilla"), ui::vbInformation,
               QStringLiteral("Aviso al Operador"));
    return;
  }
  if (vb::EqualsNoCase(Cual, u"Aplicar")) {
    e.run([&] { RecuperaPlantilla(kClavePlantillas, this); });
  } else if (vb::EqualsNoCase(Cual, u"Nueva")) {
    e.run([&] { CboPlantilla->setEditText(QString()); });
    e.run([&] { CboPlantilla->setFocus(); });
  } else if (vb::EqualsNoCase(Cual, u"Grabar")) {
    e.run([&] { GuardaPlantilla(kClavePlantillas, this); });
  } else if (vb::EqualsNoCase(Cual, u"Eliminar")) {
    if (ui::MsgBox(QStringLiteral("Seguro desea borrar la plantilla ") + CboPlantilla->currentText(),
                   ui::vbYesNo + ui::vbDefaultButton2, QStringLiteral("Aviso al Operador")) == ui::vbYes)
      e.run([&] { EliminaPlantilla(kClavePlantillas, this); });
  }
}

void FrmTarifario::TbarPlantilla_ButtonClick(const QString& Key) { AplicarPlantilla(vb::Trim(Key)); }

void FrmTarifario::CboPlantilla_Click() { AplicarPlantilla(QStringLiteral("Aplicar")); }
