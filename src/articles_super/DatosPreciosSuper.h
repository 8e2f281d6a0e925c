#pragma once
// The reads of the supermarket article's price rules: price policies, freight
// tariffs and the family's base mark-up. Values reach SQL bound; nothing here
// writes.
#include "articles_super/PreciosSuper.h"

#include <QString>
#include <optional>

class DB_Dll;

namespace articulos_super {

// A family as its label shows it, with the base mark-up the save checks.
struct FamiliaSuper {
  QString descripcion;
  // Its own MKBase, or, when that is 0, the MKBase of the first family
  // (in code order) under the longest prefix of its code that has one.
  vb::Currency markUpBase;
  // The label: the description, and " (MKBase=n)" when the base is above 0.
  QString Etiqueta() const;
};

class DatosPreciosSuper : public FuentePreciosSuper {
 public:
  explicit DatosPreciosSuper(DB_Dll& db) : db_(db) {}

  // The policy row whose trimmed code is the trimmed `codigo`.
  std::optional<articulos::PoliticaArticulo> Politica(const QString& codigo) override;
  // The tariff whose trimmed code is the trimmed `codigo` as a code of width 4.
  std::optional<TarifaFlete> Tarifa(const QString& codigo) override;
  // The family of that exact code; none when it has no row. One statement.
  std::optional<FamiliaSuper> Familia(const QString& codigo);

 private:
  DB_Dll& db_;
};

}  // namespace articulos_super
