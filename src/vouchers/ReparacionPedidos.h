#pragma once
// Orders of branch 9999 reach the database from outside with lines that lack
// what the load relies on: the article's other taxes, the price with VAT under
// final prices, a quantity to invoice within what was prepared. Before such an
// order is loaded its lines are corrected, all of them in one transaction:
// either every correction is made or none, and a failure comes back in the
// outcome for the caller to show. The corrections address the sales lines;
// a purchase voucher is never repaired (its lines' ids are not sales rows).
#include "vouchers/LecturaCarga.h"

#include "platform/vb/VbError.h"

#include <optional>

class DB_Dll;

namespace comprobantes {

struct OpcionesReparacion {
  bool esModificacion = false;
  bool preciosFinales = false;       // PreciosFinales
  bool facturaNPPreparadas = false;  // FacturaNPPreparadas
  QString condicionEmpresa;          // CONDIVA
};

struct ResultadoReparacion {
  bool corrida = false;  // the voucher is an order of branch 9999 of sales
  // Made (or nothing to make); otherwise rolled back, and why.
  bool hecho = true;
  std::optional<vb::VbError> error;
  int impuestos = 0;   // lines given their article's other taxes
  int precios = 0;     // lines given their price with VAT
  int preparados = 0;  // lines whose quantity to invoice came down to the prepared one
};

// Whether the voucher is one the pass repairs.
bool RequiereReparacion(const ClaveCarga& clave);

ResultadoReparacion ReparaPedidoSucursal9999(DB_Dll& db, const ClaveCarga& clave, const OpcionesReparacion& op);

}  // namespace comprobantes
