#include "MargenesPagina.h"
#include "FilaTarifario.h"

#include "ColumnasTarifario.h"
#include "grid/ConsultaPaginada.h"
#include "platform/vb/VbError.h"

#include <algorithm>

DatosIva DatosIva::De(const std::vector<vb::Variant>& valores) {
  if (valores.size() < 2) return {};
  return De(valores[0], valores[1]);
}

DatosIva DatosIva::De(const vb::Variant& exento, const vb::Variant& tasa) {
  if (exento.isNull() || tasa.isNull()) return {};
  return {true, exento.toBool(), tasa.toDouble()};
}

std::optional<std::pair<vb::Currency, vb::Currency>> MargenesPagina::importesDe(const vb::Variant& costo,
                                                                               const vb::Variant& precio) {
  const std::optional<vb::Currency> c = FilaTarifario::importe(costo), p = FilaTarifario::importe(precio);
  if (!c || !p) return std::nullopt;
  return std::pair(*c, *p);
}

QString MargenesPagina::textoMargen(const vb::Currency& margen) {
  return ConsultaPaginada::textoCelda(vb::Variant(margen));
}

bool MargenesPagina::enBlanco(const QString& texto) {
  return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u' '; });
}

std::optional<std::pair<vb::Currency, QString>> MargenesLeidos::margen(const DatosIva& iva, const vb::Variant& costo,
                                                                       const vb::Variant& precio, const Ajustes& a) {
  // The margin cell itself is not read: a margin is worked out from cost and price alone.
  const auto importes = MargenesPagina::importesDe(costo, precio);
  if (!importes) return std::nullopt;
  try {
    const vb::Currency m = PorcentajeUtilidad(importes->first, vb::Currency(), importes->second, true, a.conIva,
                                              iva.exento, iva.tasa, {a.decimalesPrecio, a.tasaGeneral});
    return std::pair(m, MargenesPagina::textoMargen(m));
  } catch (const vb::VbError&) {
    // An amount out of range keeps the cell as it was.
    return std::nullopt;
  }
}

DatosIva MargenesLeidos::ivaDeFila(const std::function<vb::Variant(int)>& valor, int colExento, int colTasa) {
  if (MargenesPagina::enBlanco(FilaTarifario::texto(valor(columnas::kArticulo)))) return {};
  return DatosIva::De(valor(colExento), valor(colTasa));
}

void MargenesLeidos::filas(const FilasDePagina& filas, qsizetype desde, qsizetype hasta) {
  const int colExento = filas.columna(exento_), colTasa = filas.columna(tasa_);
  Parte p;
  p.desde = desde;
  p.margenes.resize(size_t(hasta - desde));
  if (colExento > 0 && colTasa > 0 && ajustes_.colPrecio > 0) {
    for (qsizetype r = desde; r < hasta; ++r) {
      const auto valor = [&](int c) { return filas.valor(r, c); };
      const DatosIva iva = ivaDeFila(valor, colExento, colTasa);
      if (iva.completos)
        p.margenes[size_t(r - desde)] = margen(iva, valor(columnas::kCosto), valor(ajustes_.colPrecio), ajustes_);
    }
  }
  const std::lock_guard<std::mutex> l(m_);
  partes_.push_back(std::move(p));
  hechas_ += hasta - desde;
}

qsizetype MargenesLeidos::filasHechas() const {
  const std::lock_guard<std::mutex> l(m_);
  return hechas_;
}

void MargenesLeidos::paraCada(const std::function<void(int, const vb::Currency&, const QString&)>& f) const {
  const std::lock_guard<std::mutex> l(m_);
  for (const Parte& p : partes_)
    for (size_t i = 0; i < p.margenes.size(); ++i)
      if (p.margenes[i]) f(int(p.desde + qsizetype(i)) + 1, p.margenes[i]->first, p.margenes[i]->second);
}
