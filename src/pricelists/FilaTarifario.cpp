#include "FilaTarifario.h"

#include "ColumnasTarifario.h"
#include "data/Accesos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

using accesos::util;

// The grid's amount columns of a list type: cost, margin, the eight classes
// and, on a sales list, the offer quantities and their prices.
bool esImporte(int columna, bool esCompra) {
  if (columna >= columnas::kCosto && columna <= columnas::kPrecio8) return true;
  return !esCompra && columna >= columnas::kCantidadOf2 && columna <= columnas::kPrecio10;
}

}  // namespace

std::optional<vb::Currency> FilaTarifario::importe(const vb::Variant& v) {
  // An entry kept as typed: a number there is one out of range; anything
  // else reads 0, as an amount that is no number.
  if (v.type() == vb::VarType::String) {
    if (util().EsNumero(v)) return std::nullopt;
    return vb::Currency();
  }
  try {
    return util().ValorMoneda(v);
  } catch (const vb::VbError&) {
    // A number beyond the amounts' range.
    return std::nullopt;
  }
}

QString FilaTarifario::texto(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

FilaTarifario FilaTarifario::deValores(const std::function<vb::Variant(int)>& valor, bool esCompra) {
  FilaTarifario f;
  const vb::Variant clave = valor(columnas::deClave(esCompra));
  if (clave.isNumeric() && !clave.isEmpty() && clave.type() != vb::VarType::String)
    f.id = static_cast<qint64>(clave.toDouble());
  f.articulo = texto(valor(columnas::kArticulo));
  f.articuloPro = texto(valor(columnas::kArticuloPro));
  f.descripcion = texto(valor(columnas::kDescripcion));
  f.unidad = texto(valor(columnas::kUnidad));
  f.rubro = texto(valor(columnas::kRubro));
  const auto monto = [&](int columna, vb::Currency& destino) {
    const std::optional<vb::Currency> m = importe(valor(columna));
    if (m) destino = *m;
    else if (f.sinImporte == 0) f.sinImporte = columna;
  };
  monto(columnas::kCosto, f.costo);
  monto(columnas::kUtilidad, f.utilidad);
  for (int n = 1; n <= 8; ++n) monto(columnas::dePrecio(n), f.precio(n));
  f.moneda = texto(valor(columnas::kMoneda));
  f.politica = texto(valor(columnas::kPolitica));
  return f;
}

vb::Variant FilaTarifario::deEntrada(int columna, const QString& entrada, bool esCompra) {
  if (esImporte(columna, esCompra)) {
    if (vb::Trim(entrada).isEmpty()) return {};
    // What is no number stays as typed (it reads 0, and is refused if confirmed).
    if (!util().EsNumero(vb::Variant(entrada))) return vb::Variant(entrada);
    try {
      return vb::Variant(util().ValorMoneda(vb::Trim(entrada)));
    } catch (const vb::VbError&) {
      // Out of range: kept as typed, for the save to refuse it and say why.
      return vb::Variant(entrada);
    }
  }
  if (columna == columnas::kMoneda && !vb::Trim(entrada).isEmpty() && util().EsNumero(vb::Variant(entrada)))
    return vb::Variant(static_cast<std::int32_t>(vb::Val(entrada)));
  if (columna == columnas::kOfertaDesde || columna == columnas::kOfertaHasta) {
    const std::optional<vb::Date> fecha = vb::parseDate(vb::Trim(entrada));
    if (fecha) return vb::Variant(*fecha);
  }
  return vb::Variant(entrada);
}

vb::Variant FilaTarifario::valor(int columna) const {
  switch (columna) {
    case columnas::kArticulo: return vb::Variant(articulo);
    case columnas::kArticuloPro: return vb::Variant(articuloPro);
    case columnas::kDescripcion: return vb::Variant(descripcion);
    case columnas::kUnidad: return vb::Variant(unidad);
    case columnas::kRubro: return vb::Variant(rubro);
    case columnas::kCosto: return vb::Variant(costo);
    case columnas::kUtilidad: return vb::Variant(utilidad);
    case columnas::kMoneda: return deEntrada(columnas::kMoneda, moneda, false);
    case columnas::kPolitica: return vb::Variant(politica);
    default: break;
  }
  const int clase = columnas::claseDe(columna);
  return clase > 0 ? vb::Variant(precio(clase)) : vb::Variant();
}
