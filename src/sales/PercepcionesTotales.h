#pragma once
// The perceptions of the totals tab after a discount changed the taxed
// base: each perception the voucher carries is charged again at its rate
// on the new base, or dropped when the base no longer passes its
// non-taxable minimum, and the total is rebuilt. The perception rows are
// read once per window.
#include "sales/EdicionComprobante.h"

#include "platform/vb/Currency.h"

#include <QHash>
#include <QString>
#include <optional>

namespace ado {
class Connection;
}

// A gross-income rate obtained on line; when not empty it replaces the
// table's rate. Nothing in this program assigns it.
QString& gPercepcionOnLine();

// The totals boxes a recomputation reads, as amounts.
struct CamposPercepcion {
  double PorcentDescuento = 0;
  vb::Currency NetoGravado, NetoNoGravado, ImporteIVA, ImpIVARec, ImpIVA2, ImpIVA3, ImpuestoInt, ITC;
  vb::Currency PercepIVA, PercepIb;
};

struct ResultadoPercepcion {
  // False: nothing was recomputed and nothing is to be written.
  bool recalculada = false;
  vb::Currency pPercepcionIVA, pPercepcionIBrutos, pTotal;
  // The boxes' texts; a perception not recomputed keeps its box.
  std::optional<QString> PercepIVA, PercepIb;
  QString TOTAL;
};

class RecalculoPercepcion {
 public:
  explicit RecalculoPercepcion(ado::Connection& cn) : cn_(cn) {}

  // `v` gives the perception codes, the current perceptions and the
  // purchase mark; `forzar` when the discount percentage has just changed.
  ResultadoPercepcion RecalculaPercepcion(const EdicionComprobante& s, const CamposPercepcion& campos, bool forzar);

  // A percentage of an amount, and the amount less it (four decimals, halves to even).
  static vb::Currency ImportePorcentajeDto(const vb::Currency& importe, double porcDto);
  static vb::Currency ImporteMenosPorcDto(const vb::Currency& importe, double porcDto);

 private:
  struct Fila {
    double Percepcion = 0;
    vb::Currency MinimoNoImponible;
    bool ExcluirIVA = false;
  };
  std::optional<Fila> fila(const QString& codigo);

  ado::Connection& cn_;
  QHash<QString, std::optional<Fila>> filas_;
  std::optional<bool> agenteGan_, agentePerc_;
};
