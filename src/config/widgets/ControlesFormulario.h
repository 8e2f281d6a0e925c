#pragma once
// A window's controls as the window-wide routines see them: each control
// with the type name the original windowing layer reported (TextBox,
// CheckBox, ...), visited in the window's own control order.
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace controles {

// The control's type name: the dynamic property "TypeName" when the control
// sets one; else the class name (without namespace) of the suite's own
// controls (CvDbGrid, UtilCor, ...); else the name of the standard control a
// Qt widget stands for: QLineEdit, QTextEdit, QPlainTextEdit "TextBox";
// QCheckBox "CheckBox"; QRadioButton "OptionButton"; QPushButton and
// QToolButton "CommandButton"; QComboBox "ComboBox"; QLabel "Label";
// QGroupBox "Frame"; QTabWidget "SSTab"; ui::FlexGrid "MSFlexGrid"; list
// widgets and views "ListBox"; tree widgets and views "ListView".
QString TipoControl(const QObject* control);

// Every control of the window, depth first in creation order, inside
// frames, panels and tab pages; the parts a control is built of (a combo
// box's editor, a grid's scroll bars, a user control's children) are not
// controls of the window.
QList<QWidget*> ControlesDe(QWidget* ventana);

// The control's name: its object name (an element of a control array
// carries the array's name and the property "Index").
QString NombreControl(const QObject* control);

}  // namespace controles
