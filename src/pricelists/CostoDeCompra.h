#pragma once
// Where the cost saved on a row of a purchase list goes besides the row: to
// the article master when the article is the list supplier's own, and to the
// article's rows on every sales list when the master took it or the list
// feeds the master, each sales row with its margin worked out again over the
// new cost (MargenesDeVentas). The same for one typed cell as for a whole
// list, with the statements prepared once; the margins go a batch of
// articles at a time. A failure raises, for the caller's transaction to roll
// back.
#include "MargenesDeVentas.h"

#include "platform/ado/Command.h"

#include <QList>
#include <QString>

class DB_Dll;
namespace vb {
class Currency;
}

class CostoDeCompra {
 public:
  // `proveedor` the list's supplier account (trimmed; empty: the master is
  // left alone), `vinculada` whether the list feeds the article master;
  // `ajustes` those the sales rows' margins follow.
  CostoDeCompra(DB_Dll& db, const QString& proveedor, bool vinculada, const filanueva::AjustesLista& ajustes);

  // `articulo` as stored (digits-only codes right-aligned to 25). A row just
  // inserted leaves the master alone (`alMaestro` false). The sales rows'
  // margins may wait for Terminar.
  void Propagar(const QString& articulo, const vb::Currency& costo, bool alMaestro = true);
  // Stores the margins still waiting; before the transaction commits.
  void Terminar();

 private:
  QString proveedor_;
  bool vinculada_;
  ado::Command maestro_;
  ado::Command ventas_;
  MargenesDeVentas margenes_;
  QList<vb::Variant> pendientes_;  // articles whose sales rows took a cost
};
