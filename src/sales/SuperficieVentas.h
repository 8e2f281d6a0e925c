#pragma once
// The sales-entry window as the sales components address it: its voucher
// boxes (branch, letter, number), its other-concepts grid and its print
// toolbar. This program never shows it and it does no work of its own:
// readers find what users wrote into it, or nothing. Made on first use and
// kept for the run.
#include "sales/EstadoTotales.h"
#include "voucher_lines/Lineas.h"

#include "platform/vb/Currency.h"

#include <QHash>
#include <QList>
#include <QString>

class SuperficieVentas {
 public:
  // Print (1) to send by e-mail (5).
  static constexpr int kBotones = 5;
  explicit SuperficieVentas(int botones = kBotones) : presionados_(botones, false) {}

  static SuperficieVentas& instancia();

  // The voucher boxes by data field ("SUCURSAL", "LETRA", "NUMERO", case
  // ignored); any other field reads "" and keeps nothing.
  QString texto(const QString& campo) const;
  void setTexto(const QString& campo, const QString& texto);

  // The voucher's other concepts (description, two amounts, account).
  lineas::LineasOtrosConceptos& otrosConceptos() { return otros_; }
  // The same as the totals recomputation reads them (the card surcharge rows).
  QList<OtroConcepto> otrosConceptosTotales() const;

  // The toolbar's buttons from 1. Pressing one the toolbar lacks is passed over.
  int botones() const { return int(presionados_.size()); }
  bool presionarBoton(int boton);
  bool presionado(int boton) const;

  // Called by the totals window's accept with the card surcharge, and by
  // nothing in this program; none of them does anything here.
  void AgregoRegargo(vb::Currency& /*cualquierimporte*/) {}
  void AnulacionCompleta(const QString& /*TC*/, const QString& /*Sucursal*/, const QString& /*Numero*/,
                         const QString& /*Letra*/) {}
  void ObtieneBorrador() {}

 private:
  QHash<QString, QString> textos_;
  lineas::LineasOtrosConceptos otros_;
  QList<bool> presionados_;
};
