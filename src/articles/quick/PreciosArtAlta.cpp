#include "articles/quick/PreciosArtAlta.h"

#include "articles/validation/PreciosArticulo.h"
#include "common/Formato.h"

#include "platform/vb/Variant.h"

namespace articulos {

PrecioRecalculado RecalculaPrecio(const QString& campo, const EntradaPrecioAlta& e, bool desdeUtilidad) {
  PrecioRecalculado r;
  const vb::Currency cero;
  const vb::Currency tasa = e.tasaIva == cero ? e.ivaGeneral : e.tasaIva;
  const bool conIva = !e.exento && e.preciosConIva;
  const auto redondeado = [&](vb::Currency v) { return common::RedondeaMoneda(v, vb::Variant(e.decimales)); };
  if (desdeUtilidad || campo.compare(QLatin1String("Costo"), Qt::CaseInsensitive) == 0) {
    if (e.utilidad <= cero) return r;
    r.precio = redondeado(PorcentajeUtilidad(e.costo, e.utilidad, e.precio, false, conIva, tasa.toDouble(), e.decimales));
    return r;
  }
  if (campo.compare(QLatin1String("Precio"), Qt::CaseInsensitive) != 0) return r;
  vb::Currency sinIva = e.precio;
  if (conIva) sinIva = vb::Currency::fromDouble(e.precio.toDouble() / (1 + tasa.toDouble() / 100));
  vb::Currency utilidad;
  if (e.costo != cero) utilidad = redondeado(vb::Currency::fromDouble(100 * sinIva.toDouble() / e.costo.toDouble() - 100));
  r.utilidad = utilidad;
  r.textoUtilidad = sinIva > e.costo ? common::FmtMoneda(vb::Variant(utilidad), vb::Variant(e.decimales)) : QStringLiteral("0");
  return r;
}

}  // namespace articulos
