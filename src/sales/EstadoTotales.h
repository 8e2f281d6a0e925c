#pragma once
// The totals tab of the sales totals window without its widgets: the texts of
// its boxes by data field, the window's private state, the recomputation
// and the check of a confirmed box. The window shows what this holds and
// shows the outcome of a check; tests drive it directly.
#include "payments/ResultadoCampo.h"
#include "sales/DatosTotales.h"
#include "sales/EdicionComprobante.h"

#include "platform/vb/Currency.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>

class RecalculoPercepcion;

// A quick payment button: the payment-means code it enters, the code as its
// label shows it and the account's description.
struct BotonMedioPago {
  QString codigo, etiqueta, descripcion;
};
// The ten quick buttons: the codes of the settings "MpMasUtilizados0".."9";
// with none set, the payment-means accounts with an optional code, by
// description.
std::array<BotonMedioPago, 10> BotonesMediosDePago(DatosTotales& datos);

// The totals tab's 38 boxes by data field, in the window's index order (the
// order the accept checks them in).
extern const std::array<QString, 38> kCamposTotales;

class EstadoTotales {
 public:
  // Shows and edits the session's totals; the card surcharge is read from
  // its other concepts.
  EstadoTotales(EdicionComprobante& sesion, const AjustesTotales& ajustes);

  // The box's text by data field, without regard to case ("" for none).
  QString texto(const QString& campo) const;
  void setTexto(const QString& campo, const QString& texto);
  // Boxes the user may not type into (Locked) or that are disabled.
  QSet<QString> bloqueados, deshabilitados;

  // The window's set-up on the caller's values: the VAT rates by the
  // settings and the company's and customer's VAT conditions, the bases,
  // the first recomputation and the remembered texts.
  void cargar(int gCondIvaEmpresa);
  bool imprimeRecibo = false;  // the receipt box's first value

  // Copies the caller's amounts as the bases of every later recomputation
  // and marks the VAT amounts for the first one (the window's load).
  void tomarBases();
  // After the first recomputation: every remembered text takes its box's text.
  void recordarTextos();

  void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto);
  // The set-up's locks: a customer's voucher shows its amounts, a
  // supplier's may type them; "Parcial" is typed on a supplier's only.
  void fijarBloqueos();
  // A total typed by hand: the taxable amount worked back from it and shown
  // in "NetoGravado" (the box only; nothing is stored or recomputed).
  void netoDesdeTotal();
  // The focus entered or left the box: a supplier's typed nets become the
  // window's nets, and with a total typed by hand the three tab rows make
  // the partial again and the totals are recomputed.
  void alResaltar(const QString& campo);

  // Checks the box's text (already written into it) and, when accepted,
  // stores it and recomputes. mCampoInvalido holds the outcome afterwards.
  ResultadoCampo CampoValida(const QString& campo);

  // The perceptions charged again on the discounted base and the total
  // rebuilt (nothing without `percepciones`, which needs the database).
  void RecalculaPercepcion(bool ForzarRecalcular);
  RecalculoPercepcion* percepciones = nullptr;
  // The payments tab's default row, proposed again when a cash invoice's
  // total changed with its perceptions.
  std::function<void()> mediosPagoDefault;

  EdicionComprobante& sesion;
  TotalesComprobante& totales;
  CabeceraComprobante& cabecera;
  AjustesTotales ajustes;
  vb::Currency gMaxDto;

  // Private state of the window.
  bool mTotalesCongelados = false;
  bool mCampoInvalido = false;
  bool mRecalcularIva = false, mRecalcularIvaRec = false, mRecalcularIva2 = false, mRecalcularIva3 = false;
  QString mAntPorcentDescuento, mAntPorcentDescuento1, mAntPorcentDescuento2, mAntPorcentDescuento3;
  QString mAntAlicIva, mAntAlicIvaRec, mAntAlicIva2, mAntAlicIva3;
  QString mAntImporteIVA, mAntImpIVARec, mAntImpIVA2, mAntImpIVA3, mAntImpuestoInt, mAntPercepIVA, mAntPercepIB;

 private:
  ResultadoCampo validar(const QString& campo);
  ResultadoCampo falla(const QString& mensaje);
  void marcarTodas();
  void marcarTres();
  vb::Currency moneda(const QString& campo) const;

  QHash<QString, QString> cajas_;  // upper-case data field -> text
};
