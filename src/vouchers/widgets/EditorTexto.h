#pragma once
// A host's text box as the engine's cell editor: the data field and tag are
// the control's binding, the longest entry and the text a line edit's own.
// Another kind of control has no longest entry nor text, which the engine
// reports.
#include "vouchers/EditorCelda.h"

class QWidget;

namespace comprobantes {

class EditorTexto : public EditorCelda {
 public:
  explicit EditorTexto(QWidget* control) : control_(control) {}

  QString Name() const override;
  bool setDataField(const QString& campo) override;
  bool setTag(const QString& tag) override;
  bool setMaxLength(int largo) override;
  bool setVisible(bool visible) override;
  bool setText(const QString& texto) override;

 private:
  QWidget* control_;
};

}  // namespace comprobantes
