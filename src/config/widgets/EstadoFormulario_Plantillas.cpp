// Templates: named sets of control values shared by every user, listed in
// the window's combo box CboPlantilla.
#include "EstadoFormulario.h"

#include "config/CfgInterno.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

const QString kGeneral = QStringLiteral("General");

QComboBox* comboPlantillas(QWidget* ventana) {
  if (!ventana) return nullptr;
  for (QComboBox* c : ventana->findChildren<QComboBox*>()) {
    if (vb::EqualsNoCase(c->objectName(), u"CboPlantilla")) return c;
  }
  return nullptr;
}

void ponerTextoCombo(QComboBox* c, const QString& texto) {
  if (c->isEditable())
    c->setEditText(texto);
  else
    c->setCurrentIndex(c->findText(texto));
}

QString nombreVentanaPlantilla(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString sufijo(const QString& clave, const QString& plantilla) { return u'@' + clave + u'@' + plantilla; }

}  // namespace

bool GuardaPlantilla(const QString& Clave, QWidget* Form) {
  QComboBox* combo = comboPlantillas(Form);
  if (!combo) return false;
  const QString texto = combo->currentText();
  const bool guardada = GuardaUltimosValoresDB(Form, sufijo(Clave, texto), {}, false);
  CargaPlantillas(Clave, Form);
  ponerTextoCombo(combo, texto);
  return guardada;
}

void RecuperaPlantilla(const QString& Clave, QWidget* Form) {
  QComboBox* combo = comboPlantillas(Form);
  if (!combo) return;
  RecuperaUltimosValoresDB(Form, sufijo(Clave, combo->currentText()), {});
}

bool EliminaPlantilla(const QString& Clave, QWidget* Form) {
  QComboBox* combo = comboPlantillas(Form);
  if (!combo) return false;
  const bool eliminada = DatosEstadoFormulario(sesion().gDB())
                             .BorrarPlantilla(nombreVentanaPlantilla(Form) + sufijo(Clave, vb::Trim(combo->currentText())));
  CargaPlantillas(Clave, Form);
  return eliminada;
}

void CargaPlantillas(const QString& Clave, QWidget* Form) {
  QComboBox* combo = comboPlantillas(Form);
  if (!combo) return;
  DB_Dll& db = sesion().gDB();
  QStringList nombres;
  // Opening reports its own failure; a failure while reading goes through
  // the error dialog, and the list keeps the names read.
  vb::ErrorProtocol e([&](const vb::VbError& err) -> int {
    return db.TratamientoErrores(err, 18, QStringLiteral("CargaPlantillas"));
  });
  e.run([&] {
    nombres.clear();
    DatosEstadoFormulario(db).NombresPlantilla(Clave, nombres);
  });
  {
    // Filling the list is no choice of the user: no template gets applied.
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    if (nombres.isEmpty()) nombres << kGeneral;
    combo->addItems(nombres);
  }
  ponerTextoCombo(combo, kGeneral);
}
