#include "ControlData.h"

#include "platform/vb/VbError.h"

#include <QLineEdit>
#include <QVariant>

namespace ui {

namespace {
// QLineEdit's own default, which stands for no limit.
constexpr int Unlimited = 32767;
}  // namespace

QString DataField(const QWidget* control) { return control->property("DataField").toString(); }

void SetDataField(QWidget* control, const QString& field) { control->setProperty("DataField", field); }

QString Tag(const QWidget* control) { return control->property("Tag").toString(); }

void SetTag(QWidget* control, const QString& tag) { control->setProperty("Tag", tag); }

int MaxLength(const QLineEdit* box) { return box->maxLength() >= Unlimited ? 0 : box->maxLength(); }

void SetMaxLength(QLineEdit* box, int length) {
  if (length < 0) vb::Raise(vb::errInvalidPropertyValue);
  const int limite = length == 0 || length > Unlimited ? Unlimited : length;
  // Qt puts the text in again for any limit it is given, which drops the
  // selection and sends the caret to the end: a box given the limit it
  // already has is left alone, as its text is.
  if (box->maxLength() == limite) return;
  box->setMaxLength(limite);
}

void SetTextBoxData(QLineEdit* box, const TextBoxData& data) {
  SetDataField(box, data.DataField);
  SetTag(box, data.Tag);
  SetMaxLength(box, data.MaxLength);
}

}  // namespace ui
