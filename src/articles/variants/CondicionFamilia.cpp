#include "articles/variants/CondicionFamilia.h"

#include "data/Accesos.h"
#include "lookup/TextoSql.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos::variantes {

CondicionFamilia::CondicionFamilia(const ContextoVariantes& contexto)
    : padre_(vb::Trim(contexto.codPadre)), procedencia_(contexto.usaProcedencia) {}

QString CondicionFamilia::condicion() const {
  return procedencia_ ? QStringLiteral("PROCEDENCIA = ?") : QStringLiteral("IDARTICULO LIKE ?") + lookup::kEscapeLike;
}

QList<vb::Variant> CondicionFamilia::valores() const {
  if (procedencia_) return {vb::Variant(accesos::util().FormatoCodigo(padre_, 25))};
  return {vb::Variant(lookup::EscapaLike(padre_ + u'|') + u'%')};
}

}  // namespace articulos::variantes
