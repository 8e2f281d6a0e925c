#pragma once
// The data-sheet windows open in the program, as a test finds them after a
// command opened one, and the texts a column of a sheet shows: its heading
// and cells as the grid's view presents them to the user.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace ktprueba {

inline QList<QWidget*> planillasAbiertas() {
  QList<QWidget*> abiertas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmPlanillaDatos") && w->isVisible()) abiertas << w;
  return abiertas;
}

// The one sheet open, as the test knows its window class; null when none
// or more than one is open.
template <class Ventana>
Ventana* unicaPlanilla() {
  const QList<QWidget*> abiertas = planillasAbiertas();
  return abiertas.size() == 1 ? qobject_cast<Ventana*>(abiertas.front()) : nullptr;
}

// Every row's text, trimmed, under the heading `titulo` (in any case); none
// when no column has it.
inline QStringList columnaPlanilla(const QWidget& planilla, const QString& titulo) {
  QStringList textos;
  const auto* vista = planilla.findChild<QAbstractItemView*>(QStringLiteral("MSFlexGrid1"));
  if (!vista || !vista->model()) return textos;
  const QAbstractItemModel& m = *vista->model();
  for (int c = 0; c < m.columnCount(); ++c) {
    if (m.headerData(c, Qt::Horizontal).toString().trimmed().compare(titulo, Qt::CaseInsensitive) != 0) continue;
    for (int r = 0; r < m.rowCount(); ++r) textos << m.index(r, c).data().toString().trimmed();
    break;
  }
  return textos;
}

}  // namespace ktprueba
