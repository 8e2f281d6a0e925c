#pragma once
// The sales-entry window of the point-of-sale programs, carried so that the
// sales components find the voucher boxes and the print toolbar they
// address. Never shown; its controls show the shared surface and write
// back into it.
#include <QWidget>

class QLineEdit;
class QToolBar;
class SuperficieVentas;

class FrmMvVentas : public QWidget {
 public:
  explicit FrmMvVentas(SuperficieVentas& superficie, QWidget* parent = nullptr);

  // The voucher box of a data field ("sucursal", "letra", "numero"), or none.
  QLineEdit* txtfields(const QString& campo) const;
  QToolBar* tbarimp() const { return tbarimp_; }
  // Shows the surface's values again (after a component wrote into it).
  void refrescar();

 private:
  SuperficieVentas& superficie_;
  QList<QLineEdit*> cajas_;
  QToolBar* tbarimp_;
};
