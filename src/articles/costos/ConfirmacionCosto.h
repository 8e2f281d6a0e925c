#pragma once
// What the cost-change confirmation finds and writes, without its window:
// the stored quotations that use a changed article and the composed
// articles built from it (each a typed row: its code and description), and
// the authorization of one quotation: recomputed, stored, and its article
// given the new cost and price, together, then sent to the other databases.
#include "platform/ado/Recordset.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class DB_Dll;
class clsTotales;

namespace articulos {

struct ArticuloAfectado {
  QString codigo;  // as found (composed articles trimmed)
  QString descripcion;
};

class ConfirmacionCosto {
 public:
  explicit ConfirmacionCosto(DB_Dll& db) : db_(db) {}

  // The quotations that use the article (any form of its code) as one of
  // their inputs, one row per quotation: the article each generates.
  QList<ArticuloAfectado> BuscaCotizaciones(const QString& codigo);
  // The composed articles that follow their inputs and have the article
  // among their components; raises when the read is given up.
  QList<ArticuloAfectado> BuscaCompuestos(const QString& codigo);
  // Every composed article above those, level by level, each level read
  // with one statement per 500 codes: an article reached along several paths
  // is listed once per path, but searched once, so a cycle ends.
  QStringList Niveles(const QString& codigo, const QStringList& primerNivel) const;
  // The descriptions of the codes, in their order.
  QList<ArticuloAfectado> ConDescripcion(const QStringList& codigos) const;

  struct Cotizado {
    vb::Currency costo, precio;
  };
  // Recomputes quotation `i` of the last BuscaCotizaciones, stores it and
  // writes its article's cost and first price as one unit of work; the
  // article goes to the other databases after the commit. Raises the unit's
  // error once it has ended, leaving both as they were, when the database
  // refuses.
  Cotizado AutorizaCotizacion(int i, clsTotales& totales, const QString& moneda);

 private:
  DB_Dll& db_;
  ado::Recordset cotizaciones_;  // updatable, in list order
};

}  // namespace articulos
