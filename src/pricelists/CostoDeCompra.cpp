#include "CostoDeCompra.h"

#include "EscrituraArticulos.h"
#include "EscrituraTarifario.h"

#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

namespace {

// Articles whose sales rows are read a statement.
constexpr qsizetype kArticulosPorLectura = 500;

}  // namespace

CostoDeCompra::CostoDeCompra(DB_Dll& db, const QString& proveedor, bool vinculada,
                             const filanueva::AjustesLista& ajustes)
    : proveedor_(proveedor), vinculada_(vinculada), margenes_(db, ajustes) {
  ado::Connection& cn = db.gCnn();
  maestro_.setActiveConnection(cn);
  maestro_.setPrepared(true);
  maestro_.setCommandText(EscrituraArticulos::CostoDelProveedor());
  ventas_.setActiveConnection(cn);
  ventas_.setPrepared(true);
  ventas_.setCommandText(EscrituraTarifario::CostoDeCompraEnVentas());
}

void CostoDeCompra::Propagar(const QString& articulo, const vb::Currency& costo, bool alMaestro) {
  bool aVentas = vinculada_;
  if (alMaestro && !proveedor_.isEmpty()) {
    long cambiadas = 0;
    maestro_.Execute(&cambiadas, {vb::Variant(costo), vb::Variant(articulo), vb::Variant(proveedor_)},
                     ado::adExecuteNoRecords);
    if (cambiadas > 0) aVentas = true;
  }
  if (!aVentas) return;
  ventas_.Execute(nullptr, {vb::Variant(costo), vb::Variant(articulo)}, ado::adExecuteNoRecords);
  if (margenes_.clase() == 0) return;
  pendientes_ << vb::Variant(articulo);
  if (pendientes_.size() >= kArticulosPorLectura) Terminar();
}

void CostoDeCompra::Terminar() {
  if (pendientes_.isEmpty()) return;
  QString marcas = QStringLiteral("?");
  for (qsizetype i = 1; i < pendientes_.size(); ++i) marcas += QStringLiteral(", ?");
  // The rows carry their new cost already: each margin is of the stored one.
  margenes_.Guardar(margenes_.DeFilas(QStringLiteral("T.IDARTICULO IN (") + marcas + u')', pendientes_));
  pendientes_.clear();
}
