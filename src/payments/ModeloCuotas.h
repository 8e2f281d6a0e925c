#pragma once
// The card instalments dialog without its widgets: the account's plans,
// the amount to pay by card and the voucher's perceptions; the instalments
// typed choose the smallest plan that covers them, whose percentage gives
// the surcharge. VerCuotas opens it for a card account with a surcharged
// plan and hands back what was accepted.
#include "payments/DatosPagos.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <functional>

namespace pagos {

// A refused field: the message to show ("Aviso al operador...").
struct Comprobacion {
  bool valido = true;
  QString mensaje;
};

class ModeloCuotas {
 public:
  static constexpr int kPlanesVisibles = 24;

  ModeloCuotas(QString cuenta, const QList<PlanTarjeta>& planes, const vb::Currency& totalTjt,
               const vb::Currency& totalPer, bool noIncluirPercepcion, int decimales);

  const QString& pCuenta() const { return cuenta_; }
  QString titulo() const { return QStringLiteral("TARJETA DE CREDITO ") + cuenta_; }
  // The first 24 plans, by instalments.
  const QList<PlanTarjeta>& planes() const { return planes_; }
  int planElegido() const { return elegido_; }  // -1 none
  vb::Currency pTotalTjt() const { return totalTjt_; }
  vb::Currency pTotalPer() const { return totalPer_; }

  // The fields as the dialog shows them.
  QString textoCuotas, textoImporte, textoRecargo;
  QString socio, cupon, autorizacion;

  // Checks "CUOTAS" or "IMPORTE" with the field's text; other fields pass.
  Comprobacion CampoValida(const QString& campo, const QString& texto);

  void Aceptar();
  void Cancelar();  // also the close box

  bool pAceptar = false;
  // While open the chosen plan's percentage; the surcharge amount once
  // accepted; 0 after a cancel.
  vb::Currency pRecargoTjt;

 private:
  bool CuotaValida();
  void CalculaRecargo();

  QString cuenta_;
  QList<PlanTarjeta> planes_;
  vb::Currency totalTjt_, totalPer_;
  bool noIncluirPercepcion_;
  int decimales_;
  int elegido_ = -1;
};

// What an accepted instalments dialog hands back (for a credit application
// the caller keeps the instalments and the card amount as well).
struct ResultadoCuotas {
  int Cuotas = 0;
  vb::Currency ImporteTJT, ImporteRecargoTJT;
  QString socio, cupon, autorizacion;
};

// Opens the dialog through `mostrar` (modal; tests answer it) when the card
// account has a plan with a surcharge. The card amount is `faltante` (what
// the totals still owe; nothing when they owe nothing), or the row's
// amount `saldoPagar` when it has one, lowered to the voucher total
// `pTotal`. False, with `salida` unchanged, without a dialog or when it was
// cancelled.
bool VerCuotas(DatosPagos& d, const QString& cuenta, const vb::Currency& faltante, const vb::Currency& pTotal,
               const vb::Currency& percepciones, int decimales, vb::Currency& saldoPagar, ResultadoCuotas& salida,
               const std::function<void(ModeloCuotas&)>& mostrar);

struct PestanaPagos;
// The same on the payments tab: the card amount is what its totals still
// owe, recomputed now.
bool VerCuotas(PestanaPagos& p, DatosPagos& d, const QString& cuenta, const vb::Currency& pTotal,
               const vb::Currency& percepciones, vb::Currency& saldoPagar, ResultadoCuotas& salida,
               const std::function<void(ModeloCuotas&)>& mostrar);

}  // namespace pagos
