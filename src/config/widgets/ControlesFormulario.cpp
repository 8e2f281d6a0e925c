#include "ControlesFormulario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

namespace controles {

namespace {

// Widgets that only hold controls: the walk goes inside them. Any other
// widget is a control whose inner parts are its own business.
bool esContenedor(const QWidget* w) {
  const QMetaObject* m = w->metaObject();
  if (w->property("Contenedor").toBool()) return true;
  return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject ||
         m == &QTabWidget::staticMetaObject || m == &QStackedWidget::staticMetaObject ||
         m == &QSplitter::staticMetaObject || m == &QScrollArea::staticMetaObject;
}

// Parts Qt builds inside its own widgets (the pages holder of a tab widget,
// a scroll area's viewport, a tab bar).
bool esParteInterna(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

void visitar(QWidget* padre, QList<QWidget*>& salida) {
  for (QObject* hijo : padre->children()) {
    auto* w = qobject_cast<QWidget*>(hijo);
    if (!w || w->isWindow()) continue;
    if (!esParteInterna(w)) salida << w;
    if (esContenedor(w)) visitar(w, salida);
  }
}

}  // namespace

QString TipoControl(const QObject* control) {
  if (!control) return {};
  const QString propio = control->property("TypeName").toString();
  if (!propio.isEmpty()) return propio;
  if (control->inherits("ui::FlexGrid")) return QStringLiteral("MSFlexGrid");
  if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
      qobject_cast<const QPlainTextEdit*>(control))
    return QStringLiteral("TextBox");
  if (qobject_cast<const QCheckBox*>(control)) return QStringLiteral("CheckBox");
  if (qobject_cast<const QRadioButton*>(control)) return QStringLiteral("OptionButton");
  if (qobject_cast<const QAbstractButton*>(control)) return QStringLiteral("CommandButton");
  if (qobject_cast<const QComboBox*>(control)) return QStringLiteral("ComboBox");
  if (qobject_cast<const QLabel*>(control)) return QStringLiteral("Label");
  if (qobject_cast<const QGroupBox*>(control)) return QStringLiteral("Frame");
  if (qobject_cast<const QTabWidget*>(control)) return QStringLiteral("SSTab");
  if (qobject_cast<const QTreeView*>(control)) return QStringLiteral("ListView");
  if (qobject_cast<const QListView*>(control)) return QStringLiteral("ListBox");
  const QString clase = QString::fromLatin1(control->metaObject()->className());
  const qsizetype separador = clase.lastIndexOf(QLatin1String("::"));
  return separador < 0 ? clase : clase.mid(separador + 2);
}

QList<QWidget*> ControlesDe(QWidget* ventana) {
  QList<QWidget*> salida;
  if (ventana) visitar(ventana, salida);
  return salida;
}

QString NombreControl(const QObject* control) { return control ? control->objectName() : QString(); }

}  // namespace controles
