#include "EditorTexto.h"

#include "platform/ui/ControlData.h"

#include <QLineEdit>

namespace comprobantes {

QString EditorTexto::Name() const { return control_ ? control_->objectName() : QString(); }

bool EditorTexto::setDataField(const QString& campo) {
  if (!control_) return false;
  ui::SetDataField(control_, campo);
  return true;
}

bool EditorTexto::setTag(const QString& tag) {
  if (!control_) return false;
  ui::SetTag(control_, tag);
  return true;
}

bool EditorTexto::setMaxLength(int largo) {
  auto* caja = qobject_cast<QLineEdit*>(control_);
  if (!caja) return false;
  ui::SetMaxLength(caja, largo);
  return true;
}

bool EditorTexto::setVisible(bool visible) {
  if (!control_) return false;
  control_->setVisible(visible);
  return true;
}

bool EditorTexto::setText(const QString& texto) {
  auto* caja = qobject_cast<QLineEdit*>(control_);
  if (!caja) return false;
  caja->setText(texto);
  return true;
}

}  // namespace comprobantes
