#pragma once
// A host's status bar and tabbed dialog as the voucher engine reaches them:
// panels numbered from 1 with their keys and texts, and the tabs' visibility
// and captions. The widget side adapts the host's controls
// (vouchers/widgets/ControlesHost.h); the engine never sees a widget.
#include <QString>

namespace comprobantes {

class BarraEstado {
 public:
  virtual ~BarraEstado() = default;
  virtual int CantidadPaneles() const = 0;
  // Panels 1 to CantidadPaneles(); a panel outside them is never asked for.
  virtual QString Clave(int panel) const = 0;
  virtual void setTexto(int panel, const QString& texto) = 0;
};

class Pestanias {
 public:
  virtual ~Pestanias() = default;
  // Tabs from 0; a tab the control lacks is hidden and has no caption.
  virtual bool TabVisible(int tab) const = 0;
  virtual QString TabCaption(int tab) const = 0;
};

}  // namespace comprobantes
