#include "CostoDeCompra.h"

#include "EscrituraArticulos.h"
#include "EscrituraTarifario.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

CostoDeCompra::CostoDeCompra(ado::Connection& cn, const QString& proveedor, bool vinculada)
    : proveedor_(proveedor), vinculada_(vinculada) {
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
  if (aVentas) ventas_.Execute(nullptr, {vb::Variant(costo), vb::Variant(articulo)}, ado::adExecuteNoRecords);
}
