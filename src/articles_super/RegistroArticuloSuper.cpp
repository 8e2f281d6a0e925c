#include "articles_super/RegistroArticuloSuper.h"

#include "platform/vb/Strings.h"

namespace articulos_super {

const std::array<const char*, kBanderas> kCamposBandera = {
    "Suspendido",  "UsaSerie", "UsaLote",    "Exento",           "Perecedero", "Pesable",
    "SuspendidoV", "SuspendidoC", "UsaTalle", "EnComodato", "PideEquivalencia", "NO_CONTROLA_STOCK"};

QString TextoCategorias(const QList<articulos::FilaCategoria>& categorias) {
  QString texto;
  for (const articulos::FilaCategoria& c : categorias) texto += c.descripcion + QStringLiteral(", ");
  return texto;
}

QStringList ListaCategorias(const QList<articulos::FilaCategoria>& categorias) {
  QStringList lista{QString()};
  for (const articulos::FilaCategoria& c : categorias) lista << c.codigo;
  lista << QString();
  return lista;
}

PuntosDeStock PuntosMostrados(const RegistroArticuloSuper& r) {
  if (r.limites.filas > 0) return {r.limites.minimo, r.limites.maximo};
  return {r.Texto(QStringLiteral("PuntoPedido")), r.Texto(QStringLiteral("PuntoMaximo"))};
}

}  // namespace articulos_super
