#pragma once
// Perceptions by province without the window: one amount per province,
// their sum for the voucher's gross-income perception. A list belongs to
// one voucher; amounts are read in the user's number format or refused.
#include "payments/DatosPagos.h"
#include "payments/ModeloCuotas.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>

namespace pagos {

struct ItemPercepcion {
  QString codigo, descripcion;
  QString texto;  // the amount as typed
  vb::Currency importe;
};

class ModeloPercepciones {
 public:
  explicit ModeloPercepciones(const QList<Provincia>& provincias) : provincias_(provincias) {}

  const QList<Provincia>& provincias() const { return provincias_; }
  const QList<ItemPercepcion>& items() const { return items_; }

  // Adds (or replaces) the amount of the province at `provincia` (-1: none
  // chosen).
  Comprobacion Agregar(int provincia, const QString& texto);
  // The item at `item` (-1: none chosen); the window asks first.
  Comprobacion PuedeEliminar(int item) const;
  void Eliminar(int item);

  // The sum of the list; the window closes accepted.
  void Aceptar();
  // Cancelar and the close box alike.
  void Cancelar() { pAcepto = false; }

  bool pAcepto = false;
  vb::Currency pTotalPercepciones;

 private:
  QList<Provincia> provincias_;
  QList<ItemPercepcion> items_;
};

}  // namespace pagos
