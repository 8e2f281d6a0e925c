#pragma once
// The accept and the cancel of the sales totals window, without its
// widgets: one routine runs the whole accept and returns what became of it
// (closed, the payments tab shown instead, or refused with the message and
// the box to focus). The window shows the outcome; tests drive it directly.
#include "payments/FilaMedioPago.h"
#include "payments/ReglasPago.h"
#include "sales/EstadoTotales.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <array>

// What the accept asks of the payments tab. The window answers with its
// grid and boxes, tests with a stand-in.
class PestanaPagos {
 public:
  virtual ~PestanaPagos() = default;
  // Totals the payment rows into the boxes "TxtTot_Cobrado" ... and
  // "TxtImporteRecargo"; true when the rows do not add up (the message has
  // been shown).
  virtual bool ObtieneTotales() = 0;
  // At least one payment row was entered.
  virtual bool CargoMediosDePago() = 0;
  // The payment rows.
  virtual pagos::FilasPago& filas() = 0;
  // Makes the row (an index in filas()) the current one: the card terminal
  // charges the current row.
  virtual void irAFila(int fila) = 0;
  // The quick entry's code and amount as typed; confirming turns them into a
  // payment row and never accepts the window.
  virtual QString codigoRapido() const = 0;
  virtual QString importeRapido() const = 0;
  virtual void confirmarCodigoRapido() = 0;
  virtual void confirmarImporteRapido() = 0;
  // The payments tab is shown at all; the selected tab (0 totals, 1 payments).
  virtual bool tabPagosVisible() const = 0;
  virtual int tabActual() const = 0;
  virtual void seleccionarTab(int tab) = 0;
  // The box "&Imprimir Recibo" is ticked.
  virtual bool imprimeRecibo() const = 0;
  // The sales-entry window takes the payments' card surcharge as a line.
  virtual void agregarRecargo(const vb::Currency& recargo) = 0;
};

struct ResultadoAceptar {
  enum Estado {
    Cerrada,    // accepted: the window is to be hidden
    EnPagos,    // accepted, but the payments tab was shown instead of closing
    Rechazada,  // refused: `mensaje` tells why, `foco` names the box
    EnCurso     // another accept is running; nothing was done
  };
  Estado estado = Rechazada;
  QString mensaje, titulo;
  QString foco;   // a totals box's data field or a payment column's field
  int fila = -1;  // the payment row of a refused cell
};

class AceptarTotales {
 public:
  // `programa`: the running program's name, for the receipt setting.
  AceptarTotales(EstadoTotales& estado, ReglasPago& reglas, PestanaPagos& pagos, ServiciosPago* servicios,
                 int gCondIvaEmpresa, QString programa);

  // The data field of the totals box that last had the focus.
  QString mUltimoCampo;
  // How often an accept showed the payments tab instead of closing.
  int mIntentosAceptar = 0;
  // "Aceptar / enviar e-mail" asked for the voucher to be mailed.
  bool gEnviarPorEmail = false;

  // The whole accept, from the handler of "Aceptar" (and F2) on.
  ResultadoAceptar CmdAceptar_Click();
  // False when there is a taxable amount but no VAT rate at all, unless
  // the company charges no VAT.
  bool HayAlicuotaIva() const;
  // The accept's second half (after the payment codes were confirmed).
  ResultadoAceptar Aceptar();
  // Every totals box and every payment row, the first refusal returned.
  ResultadoAceptar DatosValidos();
  void CargarValores();
  void cmdCancelar_Click();

  bool aceptando() const { return estado_.mTotalesCongelados; }

 private:
  ResultadoAceptar aceptar();
  ResultadoAceptar rechazo(ResultadoAceptar r);
  void congelar(bool congelados);

  EstadoTotales& estado_;
  ReglasPago& reglas_;
  PestanaPagos& pagos_;
  ServiciosPago* servicios_;
  int condIvaEmpresa_;
  QString programa_;
  bool enCurso_ = false;
};
