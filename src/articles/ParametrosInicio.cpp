#include "articles/ParametrosInicio.h"

#include "data/Accesos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace articulos {

QString CodigoDeLineaComando(const QString& linea) {
  const QString marca = QStringLiteral("@IdArticulo");
  const qsizetype p = vb::InStr(linea, marca, vb::Compare::Text);
  if (p <= 0) return {};
  const qsizetype fin = vb::InStr(p, linea, u";");
  // Without its closing ";" the item is taken to the end of the line.
  const qsizetype desde = p + marca.size();
  const QString valor = fin > 0 ? vb::Mid(linea, desde, fin - desde) : vb::Mid(linea, desde);
  return vb::Trim(accesos::util().QuitarCaracteres(valor, QStringLiteral("=")));
}

QString CodigoDeParametroAdicional(const QString& parametro) {
  if (!parametro.startsWith(QStringLiteral("PEA"), Qt::CaseInsensitive)) return {};
  return vb::Mid(parametro, 4);
}

}  // namespace articulos
