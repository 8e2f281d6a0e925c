#pragma once
// The data binding of a control: its data field (the table column it shows)
// and its tag (for text boxes, the look-up table). Both live as the dynamic
// properties "DataField" and "Tag" on the widget, so generic code finds them
// on any control.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

QString DataField(const QWidget* control);
// Gives a newly created control its object name and hands it back, so a
// layout can create, name and keep it in one expression.
template <class T>
T* Nombrar(T* control, const char* nombre) {
  control->setObjectName(QLatin1String(nombre));
  return control;
}
void SetDataField(QWidget* control, const QString& field);
QString Tag(const QWidget* control);
void SetTag(QWidget* control, const QString& tag);

// Longest text a text box takes; 0 means no limit (a negative length raises 380).
int MaxLength(const QLineEdit* box);
void SetMaxLength(QLineEdit* box, int length);

// What a data window declares for each of its text boxes.
struct TextBoxData {
  QString DataField;
  QString Tag;
  int MaxLength = 0;
};
void SetTextBoxData(QLineEdit* box, const TextBoxData& data);

}  // namespace ui
