#include "MargenesPagina.h"
#include "ColumnasTarifario.h"
#include "FilaTarifario.h"
#include "MargenTarifario.h"

#include "grid/ConsultaPaginada.h"
#include "platform/vb/VbError.h"

#include <algorithm>

DatosIva DatosIva::De(const std::vector<vb::Variant>& valores) {
  if (valores.size() < 2 || valores[0].isNull() || valores[1].isNull()) return {};
  return {true, valores[0].toBool(), valores[1].toDouble()};
}

MargenesPagina::MargenFila::MargenFila(const vb::Currency& m) : valor(m), texto(textoMargen(m)) {}

std::optional<std::pair<vb::Currency, vb::Currency>> MargenesPagina::importesDe(const vb::Variant& costo,
                                                                               const vb::Variant& precio) {
  const std::optional<vb::Currency> c = FilaTarifario::importe(costo), p = FilaTarifario::importe(precio);
  if (!c || !p) return std::nullopt;
  return std::pair(*c, *p);
}

QString MargenesPagina::textoMargen(const vb::Currency& margen) {
  return ConsultaPaginada::textoCelda(vb::Variant(margen));
}

bool MargenesPagina::previsto(const DatosIva& datos) const {
  const float tasa = static_cast<float>(datos.tasa);
  return adelantados && (!conIva || (!datos.exento && (tasa == 0 || tasa == tasaGeneral)));
}

void MargenesPagina::reservar(size_t filas) {
  for (auto* v : {&codigos, &claves, &costos, &precios}) v->reserve(filas);
  clavesFila.reserve(filas);
  importes.reserve(filas);
  previstos.reserve(filas);
}

void MargenesPagina::olvidar() {
  columnas = 0;
  for (auto* v : {&codigos, &claves, &costos, &precios}) v->clear();
  clavesFila.clear();
  importes.clear();
  previstos.clear();
  iva.clear();
  margenes.clear();
}

void MargenesPagina::anotar(const LecturaCompanera::Filas& filas, const std::vector<QString>& clavesDeFila,
                            bool simultaneo) {
  olvidar();
  adelantados = simultaneo;
  if (!(colPrecio >= 1 && colPrecio < filas.columnas() && columnas::kCosto < filas.columnas())) return;
  columnas = filas.columnas();
  const bool conClave = colClave < columnas;
  reservar(size_t(std::max(0, filas.filas())));
  for (int r = 0; r < filas.filas(); ++r) {
    codigos.push_back(filas.valor(r, columnas::kArticulo));
    claves.push_back(conClave ? filas.valor(r, colClave) : vb::Variant());
    costos.push_back(filas.valor(r, columnas::kCosto));
    precios.push_back(filas.valor(r, colPrecio));
    clavesFila.push_back(clavesDeFila[size_t(r)]);
    importes.emplace_back();
    previstos.emplace_back();
    if (clavesFila.back().isEmpty()) continue;
    // An amount out of range: the row keeps its margin.
    importes.back() = importesDe(costos.back(), precios.back());
    if (!importes.back() || !adelantados) continue;
    // Worked out here, before the VAT data come.
    try {
      previstos.back().emplace(PorcentajeUtilidad(importes.back()->first, vb::Currency(), importes.back()->second, true,
                                                  conIva, false, tasaGeneral, {decimales, tasaGeneral}));
    } catch (const vb::VbError&) {
      // Out of range at the general rate: worked out again with the article's.
    }
  }
}

void MargenesPagina::calcular(const LecturaCompanera::Valores& valores) {
  // Shared with the read, not copied: the window keeps them for the page.
  iva = valores.porClave;
  margenes.resize(clavesFila.size());
  for (size_t i = 0; i < clavesFila.size(); ++i) {
    if (clavesFila[i].isEmpty() || !importes[i]) continue;
    const auto it = iva.constFind(clavesFila[i]);
    if (it == iva.constEnd()) continue;
    const DatosIva datos = DatosIva::De(*it);
    if (!datos.completos) continue;
    if (previsto(datos)) {
      margenes[i] = previstos[i];
      continue;
    }
    try {
      margenes[i].emplace(PorcentajeUtilidad(importes[i]->first, vb::Currency(), importes[i]->second, true, conIva,
                                             datos.exento, datos.tasa, {decimales, tasaGeneral}));
    } catch (const vb::VbError&) {
      // An amount out of range keeps the cell as it was.
    }
  }
}
