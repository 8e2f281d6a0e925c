#include "articles/variants/CondicionFamilia.h"

#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos::variantes {

CondicionFamilia::CondicionFamilia(const ContextoVariantes& contexto)
    : padre_(vb::Trim(contexto.codPadre)), procedencia_(contexto.usaProcedencia) {}

QString CondicionFamilia::condicion() const {
  if (procedencia_) return QStringLiteral("PROCEDENCIA = ?");
  return QStringLiteral("SUBSTRING(IDARTICULO, 1, %1) = ?").arg(padre_.size() + 1);
}

QList<vb::Variant> CondicionFamilia::valores() const {
  if (procedencia_) return {vb::Variant(accesos::util().FormatoCodigo(padre_, 25))};
  return {vb::Variant(padre_ + u'|')};
}

}  // namespace articulos::variantes
