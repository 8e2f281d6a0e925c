#pragma once
// The reads behind a voucher type's signs and a stored voucher's relations:
// the type row, the charges owed on an account, the vouchers made from a
// voucher and the quantities of an article it holds and has had moved.
// Every value is bound; errors are the database's, raised to the caller.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <optional>

class DB_Dll;

namespace comprobantes {

// The columns of a voucher type that decide its signs.
struct TipoComprobante {
  vb::Variant signo;  // the VAT-book sign, or Null
  QString es;         // "E" brings stock in, "S" takes it out
  QString sistema;
  QString debeHaber;
};

class DatosRelaciones {
 public:
  explicit DatosRelaciones(DB_Dll& db) : db_(db) {}

  // The type's first book; nothing when the code is unknown.
  std::optional<TipoComprobante> Tipo(const QString& codigo) const;
  // What is still owed of the charges applied to the account; 0 without any.
  vb::Currency SaldoCargos(const QString& cuenta) const;
  // Whether a voucher names this one as its origin; cancelled ones count
  // only with `contarAnulados`.
  bool TieneDerivados(const QString& tc, const QString& id, long long complemento, bool contarAnulados) const;
  // The amounts of the non-cancelled vouchers made from this one, added up
  // (a voucher without an amount adds nothing).
  vb::Currency ImporteDerivados(const QString& tc, const QString& id) const;
  // The quantity of the article on the voucher, and what the vouchers made
  // from it have moved of it; 0 when none.
  double CantidadEnComprobante(const QString& tc, const QString& id, const QString& articulo) const;
  double CantidadMovida(const QString& tc, const QString& id, const QString& articulo) const;
  // Whether stock rows of type `tipo` name the voucher as their origin.
  bool TieneMovimientosDesde(const QString& tipo, const QString& tcOrigen, const QString& idOrigen) const;

 private:
  DB_Dll& db_;
};

}  // namespace comprobantes
