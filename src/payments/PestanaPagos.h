#pragma once
// The payments tab without its widgets: the payment rows, the current
// cell, the figures of the totals frame, and what the tab shows after each
// change (the change or shortfall label, the proposal in the quick-entry
// boxes, the messages to show). The window shows this and calls the
// routines below from its events; tests drive them directly.
#include "payments/DatosPagos.h"
#include "payments/TotalesPago.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pagos {

// Colours as the platform numbers them (red in the lowest byte).
inline constexpr int kNegro = 0;
inline constexpr int kRojo = 0x0000FF;
inline constexpr int kBlanco = 0xFFFFFF;

// The default payment means proposed in the quick-entry boxes.
struct Propuesta {
  QString codigo;       // TxtAux1
  QString descripcion;  // LblDescAux ("" when the account is unknown)
  QString importe;      // TxtAux2, plain text ("" when the account is unknown)
};

// An amount's text, formatted again only when the amount changes (the
// labels are refreshed on every key of the grid).
class TextoImporteGuardado {
 public:
  const QString& de(const vb::Currency& importe, int decimales, bool miles);

 private:
  vb::Currency importe_;
  int decimales_ = -1;
  bool miles_ = false;
  QString texto_;
};

struct PestanaPagos {
  FilasPago filas{FilaMedioPago{}};  // the data rows; grid row = index + 1
  int filaActual = 0;                // index into `filas`
  int colActual = 0;

  vb::Currency Debitos;     // the voucher total (TxtTot_Debitos)
  vb::Currency Descuentos;  // the discounts granted (TxtTot_Descuentos)
  vb::Currency TotalCampo;  // the totals tab's TOTAL field
  int decimales = 2;        // the configured decimals of amounts

  QString mMedioPagoContado;  // the default payment means; blank for none
  bool pEsProveedores = false;
  bool pEsFacturaContado = false;
  bool mAceptando = false;
  bool mErrorValidacion = false;
  vb::Currency pTotalCobrarComanda;
  bool YaPaso = false;

  // Results of the last recomputation.
  TotalesPago totales;
  QString lblVuelto;
  int colorVuelto = kNegro;  // the label's background; its text is white
  QString lblTotal;
  std::optional<Propuesta> propuesta;
  // Messages for the window to show, in order (cleared by the window).
  QStringList avisos;
  TextoImporteGuardado textoTotal, textoVuelto;

  // ObtieneTotales over the rows; true when the duplicate check failed (its
  // message is added to `avisos`).
  bool recalcular();
  // What is still owed (negative: the change), from the current totals.
  vb::Currency faltante() const { return Faltante(totales, Debitos); }
};

// Proposes the default payment means for what is owed and records change
// as a negative row of it, then shows the shortfall or the change.
void MediosPagoDefault(PestanaPagos& p, DatosPagos& d);
// Recomputes and shows the shortfall or the change.
void MuestraVuelto(PestanaPagos& p);
// The colours of an amount cell: background and text.
struct ColoresCelda {
  int fondo, texto;
};
ColoresCelda ColorImporte(const vb::Currency& importe);

// The portfolio cheque (bank; series "-" number) into the current row
// (pagos::AgregaCheque), with the message naming a row it was taken out of
// and the totals recomputed then. False when the portfolio does not hold
// it: nothing changes.
bool AgregaCheque(PestanaPagos& p, DatosPagos& d, const QString& codBanco, const QString& nroCheque);

}  // namespace pagos
