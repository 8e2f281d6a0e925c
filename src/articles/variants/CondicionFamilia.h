#pragma once
// The condition naming a parent's variants in V_MA_ARTICULOS, with its
// values bound: the codes that begin with the trimmed parent code and "|"
// (the "|" and any "%" or "_" of the code taken literally) or, when variants
// are linked by Procedencia, the articles whose PROCEDENCIA is the parent
// code as stored. A blank parent names no family at all.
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
  // "IDARTICULO LIKE ? ESCAPE ..." or "PROCEDENCIA = ?"; only when valida().
  QString condicion() const;
  QList<vb::Variant> valores() const;

 private:
  QString padre_;  // trimmed
  bool procedencia_ = false;
};

}  // namespace articulos::variantes
