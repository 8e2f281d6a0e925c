#include "ControlArray.h"

#include "platform/vb/VbError.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace ui::detail {

void CopyForLoad(const QWidget* from, QWidget* to) {
  to->setObjectName(from->objectName());
  to->setGeometry(from->geometry());
  to->setSizePolicy(from->sizePolicy());
  if (from->testAttribute(Qt::WA_SetFont)) to->setFont(from->font());
  if (from->testAttribute(Qt::WA_SetPalette)) to->setPalette(from->palette());
  to->setEnabled(from->isEnabled());
  to->setToolTip(from->toolTip());
  to->setFocusPolicy(from->focusPolicy());
  // Data field, tag and any other property the window set, except the index.
  for (const QByteArray& name : from->dynamicPropertyNames()) {
    if (name != "Index") to->setProperty(name.constData(), from->property(name.constData()));
  }
  if (auto* source = qobject_cast<const QLineEdit*>(from)) {
    if (auto* box = qobject_cast<QLineEdit*>(to)) {
      box->setMaxLength(source->maxLength());
      box->setAlignment(source->alignment());
      box->setReadOnly(source->isReadOnly());
      box->setEchoMode(source->echoMode());
      box->setText(source->text());
    }
  } else if (auto* source = qobject_cast<const QAbstractButton*>(from)) {
    if (auto* button = qobject_cast<QAbstractButton*>(to)) {
      button->setText(source->text());
      button->setCheckable(source->isCheckable());
    }
  } else if (auto* source = qobject_cast<const QLabel*>(from)) {
    if (auto* label = qobject_cast<QLabel*>(to)) {
      label->setText(source->text());
      label->setAlignment(source->alignment());
    }
  }
}

void NoSuchElement(int index) {
  vb::Raise(vb::errControlArrayElementMissing, QStringLiteral("El elemento %1 de la matriz de controles no existe").arg(index));
}

void AlreadyLoaded(int index) { vb::Raise(vb::errObjectAlreadyLoaded, QStringLiteral("Objeto ya cargado (elemento %1)").arg(index)); }

void CannotUnload(int index) {
  vb::Raise(vb::errCannotUnloadDesignControl, QStringLiteral("No se pueden descargar controles creados en tiempo de diseño (elemento %1)").arg(index));
}

}  // namespace ui::detail
