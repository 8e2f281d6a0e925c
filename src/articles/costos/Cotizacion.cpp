#include "articles/costos/Cotizacion.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "sales/clsTotales.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

namespace {

// At the configured amount decimals, as the amounts are shown.
vb::Currency aDecimales(const vb::Currency& importe) { return common::RedondeaMoneda(importe, -1); }
// importe x por / entre, in real arithmetic, back at four decimals.
vb::Currency enReal(const vb::Currency& importe, double por, double entre) {
  return vb::Currency::fromDouble(importe.toDouble() * por / entre);
}
const vb::Currency kCien = vb::Currency::fromInt(100);

}  // namespace

ResultadoCotizacion Cotiza(const EntradaCotizacion& e, const PrecioInsumo& precio) {
  ResultadoCotizacion r;
  const vb::Currency& w = e.pesoFactor;
  double metrosPrecio = vb::Val(Cfg(QStringLiteral("CotizarCostoImpresionMts")));
  if (metrosPrecio == 0) metrosPrecio = 1;

  // One class for the whole quotation: an input on offer moves it, and the
  // inputs priced after it keep the offer class.
  std::int16_t clase = 0;
  for (int i = 0; i < kInsumosCotizacion; ++i) r.precios[i] = precio(e.codigos[i], clase);
  const auto& p = r.precios;

  r.lineaMaterial = aDecimales(p[kMaterial] * w);
  if (e.colorPor > 0) {
    // The colour takes its percentage of the material.
    r.lineaMaterial = r.lineaMaterial - enReal(r.lineaMaterial, e.colorPor, 100);
    const vb::Currency color = vb::Currency::fromDouble(e.colorValorKg() * w.toDouble());
    r.lineaColor = (color * vb::Currency::fromDouble(e.colorPor)) / kCien;
  }
  r.lineaExtrusion = aDecimales(p[kExtrusion] * w);
  r.lineaOtros1 = p[kOtros1] * w;
  r.lineaOtros2 = p[kOtros2] * w;
  r.totalMaterial = aDecimales(r.lineaMaterial + r.lineaExtrusion + r.lineaColor + r.lineaOtros1 + r.lineaOtros2);

  // The printing and others 3 and 4 are listed per so many metres.
  r.unitImpresion = enReal(p[kImpresion], 1, metrosPrecio);
  r.unitOtros3 = enReal(p[kOtros3], 1, metrosPrecio);
  r.unitOtros4 = enReal(p[kOtros4], 1, metrosPrecio);
  r.lineaImpresion = r.unitImpresion * e.metros;
  r.lineaOtros3 = r.unitOtros3 * e.metros;
  r.lineaOtros4 = r.unitOtros4 * e.metros;
  if (e.caras == 2) {
    const vb::Currency porcentaje =
        vb::Currency::fromDouble(vb::Val(Cfg(QStringLiteral("cotizarporcentajeimpresion"))));
    r.segundaCara = r.lineaImpresion + (r.lineaImpresion * porcentaje) / kCien;
  }
  r.totalImpresion = aDecimales(r.lineaImpresion + r.segundaCara + r.lineaOtros3 + r.lineaOtros4);

  for (int i = 0; i < 3; ++i) {
    r.lineasOtros[i] = p[kOtros5 + i] * e.cantidades[i];
    r.totalOtros += r.lineasOtros[i];
  }

  const vb::Currency subtotal = r.totalMaterial + r.totalImpresion + r.totalOtros;
  r.costo = subtotal + enReal(subtotal, e.porRecargo, 100);
  r.precio = e.porUtilidad > vb::Currency() ? r.costo + (r.costo * e.porUtilidad) / kCien : r.costo;
  return r;
}

PrecioInsumo PrecioDeLista(clsTotales& totales, const QString& lista, const QString& fecha, const QString& moneda) {
  return [&totales, lista, fecha, moneda](const QString& codigo, std::int16_t& clase) {
    if (vb::Trim(codigo).isEmpty()) return vb::Currency();
    QString articulo = codigo;
    ArgumentosImporteLista a;
    a.TipoLista = QStringLiteral("V");
    a.FechaCPte = fecha;
    a.MonedaCpte = moneda;
    return totales.ImporteLista(lista, clase, articulo, a);
  };
}

ResultadoCotizacion CotizaFila(ado::Recordset& fila, clsTotales& totales, const QString& moneda) {
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const auto valor = [&](const char* columna) { return fila(QLatin1String(columna)).Value(); };
  const auto real = [&](const char* columna) { return valor(columna).toDouble(); };
  const auto codigo = [&](const char* columna) { return util.SinNulo(valor(columna)).toString(); };

  EntradaCotizacion e;
  e.pesoFactor =
      vb::Currency::fromDouble(real("COT_ANCHO") * real("COT_LARGO") * real("COT_MICRONES") * real("COT_PESOESP") / 10000);
  e.metros = aDecimales(vb::Currency::fromDouble(real("COT_LARGO") * real("COT_BOLSAS") / 100));
  const char* const columnas[kInsumosCotizacion] = {"COT_MATERIAL", "COT_CODIMPRESION", "COT_EXTRUSION",
                                                    "COT_OTROS1",   "COT_OTROS2",       "COT_OTROS3",
                                                    "COT_OTROS4",   "COT_OTROS5",       "COT_OTROS6",
                                                    "COT_OTROS7"};
  for (int i = 0; i < kInsumosCotizacion; ++i) e.codigos[i] = codigo(columnas[i]);
  e.colorPor = real("COT_COLORPOR");
  e.colorValorKg = [&] { return real("COT_COLORVALORKG"); };
  e.caras = real("COT_CARAS");
  e.cantidades = {valor("COT_CANT5").toCurrency(), valor("COT_CANT6").toCurrency(), valor("COT_CANT7").toCurrency()};
  e.porRecargo = real("COT_PORRECARGO");
  e.porUtilidad = valor("COT_PORUTILIDAD").toCurrency();
  const QString fecha = valor("COT_FECHA").toString();

  const ResultadoCotizacion r = Cotiza(e, PrecioDeLista(totales, codigo("COT_LISTA"), fecha, moneda));
  const auto escribe = [&](const char* columna, const vb::Currency& importe) {
    fila(QLatin1String(columna)).setValue(vb::Variant(importe));
  };
  escribe("COT_COSTOEXTRUSION", r.precios[kExtrusion]);
  escribe("COT_COSTOOTROS1", r.precios[kOtros1]);
  escribe("COT_COSTOOTROS2", r.precios[kOtros2]);
  escribe("COT_COSTOIMP", r.unitImpresion);
  escribe("COT_COSTOIMPRESION", r.totalImpresion);
  escribe("COT_COSTOOTROS5", r.precios[kOtros5]);
  escribe("COT_COSTOOTROS6", r.precios[kOtros6]);
  escribe("COT_COSTOOTROS7", r.precios[kOtros7]);
  return r;
}

}  // namespace articulos
