#pragma once
// The condition naming a parent's variants in V_MA_ARTICULOS, with its
// values bound: the codes whose beginning is exactly the trimmed parent code
// and "|" (no pattern, so "%" and "_" of a code are themselves), as the
// article's save selects them, or, when variants are linked by Procedencia,
// the articles whose PROCEDENCIA is the parent code as stored. A blank parent
// names no family at all.
#include "articles/variants/FilaVariante.h"

#include <QList>
#include <QString>

namespace vb {
class Variant;
}

namespace articulos::variantes {

class CondicionFamilia {
 public:
  explicit CondicionFamilia(const ContextoVariantes& contexto);

  bool valida() const { return !padre_.isEmpty(); }
  // "SUBSTRING(IDARTICULO, 1, n) = ?" or "PROCEDENCIA = ?"; only when valida().
  QString condicion() const;
  QList<vb::Variant> valores() const;

 private:
  QString padre_;  // trimmed
  bool procedencia_ = false;
};

}  // namespace articulos::variantes
