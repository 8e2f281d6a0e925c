#include "vouchers/widgets/ControlesHost.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

namespace comprobantes {

namespace {

QList<QLabel*> paneles(const QStatusBar& barra) {
  return barra.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

int BarraDeEstado::CantidadPaneles() const { return int(paneles(barra_).size()); }

QString BarraDeEstado::Clave(int panel) const {
  const auto p = paneles(barra_);
  return panel >= 1 && panel <= p.size() ? p.at(panel - 1)->objectName() : QString();
}

void BarraDeEstado::setTexto(int panel, const QString& texto) {
  const auto p = paneles(barra_);
  if (panel >= 1 && panel <= p.size()) p.at(panel - 1)->setText(texto);
}

bool PestaniasDe::TabVisible(int tab) const { return tab >= 0 && tab < tabs_.count() && tabs_.isTabVisible(tab); }

QString PestaniasDe::TabCaption(int tab) const { return tab >= 0 && tab < tabs_.count() ? tabs_.tabText(tab) : QString(); }

}  // namespace comprobantes
