#pragma once
// Small pieces the catalogue, the stock matrix, the repair and the variants' data share.
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace articulos::variantes::lectura {

// Catalogue codes and article codes are 25 wide.
inline constexpr int kAnchoCodigo = 25;

// A read column as text, null as "".
inline QString campo(const ado::Recordset& rs, const char* nombre) { return valorsql::sinNulo(rs(nombre).Value()); }

// Codes and names compare as the database does: case and outer blanks aside.
inline QString llave(const QString& texto) { return vb::Trim(texto).toCaseFolded(); }

// A catalogue code that is a number (an old catalogue may hold lettered ones).
inline bool todoDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

}  // namespace articulos::variantes::lectura
