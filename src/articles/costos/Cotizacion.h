#pragma once
// The bag and film quotation: from a run's dimensions and the articles that
// go into it (material, colour, extrusion, printing and seven others, each
// priced from a sales list), the material, printing and others totals, the
// cost with its surcharge and the sale price with its margin. The quotation
// window and the stored quotations both compute with Cotiza; each reads its
// inputs its own way.
#include "platform/vb/Currency.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace ado {
class Recordset;
}
class clsTotales;

namespace articulos {

// The inputs, in the order they are priced.
enum InsumoCotizacion { kMaterial, kImpresion, kExtrusion, kOtros1, kOtros2, kOtros3, kOtros4, kOtros5, kOtros6,
                        kOtros7, kInsumosCotizacion };

struct EntradaCotizacion {
  vb::Currency pesoFactor;  // width x length x microns x specific weight / 10000
  vb::Currency metros;      // length x bags / 100, at the amount decimals
  std::array<QString, kInsumosCotizacion> codigos;
  double colorPor = 0;                      // colour percentage
  std::function<double()> colorValorKg;     // read only when there is a colour share
  double caras = 0;                         // printed faces
  std::array<vb::Currency, 3> cantidades;   // of others 5 to 7
  double porRecargo = 0;                    // surcharge percentage
  vb::Currency porUtilidad;                 // margin percentage
};

struct ResultadoCotizacion {
  std::array<vb::Currency, kInsumosCotizacion> precios;  // P(x), per input
  vb::Currency lineaMaterial, lineaColor, lineaExtrusion, lineaOtros1, lineaOtros2;
  vb::Currency totalMaterial;  // at the amount decimals
  vb::Currency unitImpresion, unitOtros3, unitOtros4;  // per metre
  vb::Currency lineaImpresion, lineaOtros3, lineaOtros4, segundaCara;
  vb::Currency totalImpresion;  // at the amount decimals
  std::array<vb::Currency, 3> lineasOtros;  // others 5 to 7
  vb::Currency totalOtros;
  vb::Currency costo;
  vb::Currency precio;
};

// Prices one input: its code, the price class (0 the cost at first; the
// look-up may change it, and the later inputs keep the changed class).
using PrecioInsumo = std::function<vb::Currency(const QString& codigo, std::int16_t& clase)>;

// The computation. Reads the settings CotizarCostoImpresionMts (metres the
// printing price refers to; missing or 0 is 1) and, for two faces,
// cotizarporcentajeimpresion (what the second face adds to the first).
ResultadoCotizacion Cotiza(const EntradaCotizacion& e, const PrecioInsumo& precio);

// The price look-up of a quotation: the input's price on the sales list
// (empty: the article master) at the quotation's date, in the currency; an
// empty code is priced 0 without asking.
PrecioInsumo PrecioDeLista(clsTotales& totales, const QString& lista, const QString& fecha, const QString& moneda);

// A stored quotation (the current row of V_MV_COTIZAR) recomputed: the
// prices and unit figures it keeps are written into the row's buffer (the
// caller stores it). A null figure of the row fails with error 94.
ResultadoCotizacion CotizaFila(ado::Recordset& fila, clsTotales& totales, const QString& moneda);

}  // namespace articulos
