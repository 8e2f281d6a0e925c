#include "articles/validation/PreciosArticulo.h"

#include "common/Formato.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

vb::Currency PorcentajeDe(vb::Currency a, vb::Currency pct) {
  return vb::Currency::fromDouble((a * pct).toDouble() / 100);
}

vb::Currency PorcentajeUtilidad(vb::Currency base, vb::Currency utilidad, vb::Currency final, bool calUtilidad,
                                bool conIva, double tasa, float decimales) {
  const vb::Currency cero;
  if (!calUtilidad) {
    if (base <= cero) return final;
    if (utilidad == cero) return base;
    double precio = base.toDouble() * (1 + utilidad.toDouble() / 100);
    if (conIva) precio *= 1 + tasa / 100;
    return vb::Currency::fromDouble(precio);
  }
  if (base <= cero) return vb::Currency::fromInt(final > cero ? 100 : 0);
  vb::Currency neto = final;
  if (conIva)
    neto = common::RedondeaMoneda(vb::Currency::fromDouble(final.toDouble() / (1 + tasa / 100)), vb::Variant(decimales));
  return vb::Currency::fromDouble((neto.toDouble() / base.toDouble() - 1) * 100);
}

vb::Currency PrecioSinIva(vb::Currency precio, vb::Currency impuestos, vb::Currency tasa) {
  return impuestos + vb::Currency::fromDouble((precio - impuestos).toDouble() / (1 + tasa.toDouble() / 100));
}

Resultado PrecioSobreCosto(const QString& valor, const std::function<vb::Currency()>& costo) {
  Resultado r;
  r.valor = QString();
  const qsizetype p = valor.indexOf(u'%') + 1;
  if (p != valor.size()) return r;
  const vb::Currency c = costo();
  const double pct = corwprint::Utilidades::instancia().ValorDoble(valor.left(p - 1));
  if (pct == 0 || c == vb::Currency()) return r;
  const vb::Currency precio = c + vb::Currency::fromDouble(c.toDouble() * pct / 100);
  r.valor = common::FmtMoneda(vb::Variant(precio), -1);
  return r;
}

std::optional<vb::Currency> OtraClaseConIva(vb::Currency precio, vb::Currency iva, bool desdeDos) {
  if (precio == vb::Currency() || iva == vb::Currency()) return std::nullopt;
  const vb::Currency factor = vb::Currency::fromDouble(iva.toDouble() / 100 + 1);
  if (desdeDos) return vb::Currency::fromDouble(precio.toDouble() / factor.toDouble());
  return precio * factor;
}

CajasPolitica HabilitadasPorPolitica(const PoliticaArticulo& p) {
  CajasPolitica c;
  if (!p.existe) {
    c.clases.fill(true);
    return c;
  }
  c.costo = vb::EqualsNoCase(vb::Trim(p.formulaCosto), QStringLiteral("<COSTO>"));
  for (int k = 1; k <= 8; ++k)
    c.clases[k - 1] = p.factores[k - 1] <= vb::Currency() &&
                      vb::EqualsNoCase(vb::Trim(p.formulasClase[k - 1]), QStringLiteral("<CLASE%1>").arg(k));
  return c;
}

}  // namespace articulos
