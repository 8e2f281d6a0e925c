#pragma once
// The host's status bar and tabs as the voucher engine's BarraEstado and
// Pestanias: the status bar's panels are its labels, in order, each keyed by
// its object name; the tabs are a QTabWidget's.
#include "vouchers/BarraEstado.h"

class QStatusBar;
class QTabWidget;

namespace comprobantes {

class BarraDeEstado : public BarraEstado {
 public:
  explicit BarraDeEstado(QStatusBar& barra) : barra_(barra) {}
  int CantidadPaneles() const override;
  QString Clave(int panel) const override;
  void setTexto(int panel, const QString& texto) override;

 private:
  QStatusBar& barra_;
};

class PestaniasDe : public Pestanias {
 public:
  explicit PestaniasDe(QTabWidget& tabs) : tabs_(tabs) {}
  bool TabVisible(int tab) const override;
  QString TabCaption(int tab) const override;

 private:
  QTabWidget& tabs_;
};

}  // namespace comprobantes
