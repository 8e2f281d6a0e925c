#pragma once
// Where the cost saved on a row of a purchase list goes besides the row: to
// the article master when the article is the list supplier's own, and to the
// article's rows on every sales list when the master took it or the list
// feeds the master. The same for one typed cell as for a whole list, with
// the statements prepared once; a failure raises, for the caller's
// transaction to roll back.
#include "platform/ado/Command.h"

#include <QString>

namespace ado {
class Connection;
}
namespace vb {
class Currency;
}

class CostoDeCompra {
 public:
  // `proveedor` the list's supplier account (trimmed; empty: the master is
  // left alone), `vinculada` whether the list feeds the article master.
  CostoDeCompra(ado::Connection& cn, const QString& proveedor, bool vinculada);

  // `articulo` as stored (digits-only codes right-aligned to 25). A row just
  // inserted leaves the master alone (`alMaestro` false).
  void Propagar(const QString& articulo, const vb::Currency& costo, bool alMaestro = true);

 private:
  QString proveedor_;
  bool vinculada_;
  ado::Command maestro_;
  ado::Command ventas_;
};
