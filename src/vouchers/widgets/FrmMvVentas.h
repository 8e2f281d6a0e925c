#pragma once
// The sales-entry window of the point-of-sale programs: the voucher boxes
// and the print toolbar over one voucher session. Never shown; its
// controls show the session's header and toolbar and write back into it.
#include <QWidget>

class QLineEdit;
class QToolBar;
class EdicionComprobante;

class FrmMvVentas : public QWidget {
 public:
  explicit FrmMvVentas(EdicionComprobante& sesion, QWidget* parent = nullptr);

  // The voucher box of a data field ("sucursal", "letra", "numero"), or none.
  QLineEdit* txtfields(const QString& campo) const;
  QToolBar* tbarimp() const { return tbarimp_; }
  // Shows the session's values again (after a component wrote into it).
  void refrescar();

 private:
  EdicionComprobante& sesion_;
  QList<QLineEdit*> cajas_;
  QToolBar* tbarimp_;
};
