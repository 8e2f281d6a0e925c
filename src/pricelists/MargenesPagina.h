#pragma once
// The margins of a price-list page worked out beside its read (see
// LecturaCompanera): from the page's cells and the VAT data of its articles,
// with the list's settings at the load, on the threads that read them. The
// window puts them in the grid once they are known to be of the rows it
// shows.
#include "grid/LecturaCompanera.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The VAT data of an article; `completos` false for an article missing from
// the master or without its VAT data.
struct DatosIva {
  bool completos = false;
  bool exento = false;
  double tasa = 0;
  // From the side columns as read (exemption, rate): incomplete without
  // the article or with a null.
  static DatosIva De(const std::vector<vb::Variant>& valores);
};

struct MargenesPagina {
  // A margin worked out, and its text as the grid shows it.
  struct MargenFila {
    vb::Currency valor;
    QString texto;
    explicit MargenFila(const vb::Currency& m);
  };
  // The settings.
  bool conIva = false;
  vb::Currency decimales;
  float tasaGeneral = 0;
  int colPrecio = 0;
  int colClave = 0;
  // Made from the page: the grid's columns, and per row the values of the
  // cells they were worked out from.
  int columnas = 0;
  std::vector<vb::Variant> codigos, claves, costos, precios;
  // Per row, its article key (empty: no article), its cost and price (none:
  // no article, or an amount out of range) and its margin as it most likely
  // is (see previsto()); the VAT data by key.
  std::vector<QString> clavesFila;
  std::vector<std::optional<std::pair<vb::Currency, vb::Currency>>> importes;
  std::vector<std::optional<MargenFila>> previstos;
  // Whether they are worked out ahead: while the VAT data are read beside
  // them; else they come right after, on the same thread.
  bool adelantados = false;
  QHash<QString, std::vector<vb::Variant>> iva;
  // Per row, the margin; none: the cell keeps what it has.
  std::vector<std::optional<MargenFila>> margenes;

  // A row's cost and price as amounts; none when either is no amount.
  static std::optional<std::pair<vb::Currency, vb::Currency>> importesDe(const vb::Variant& costo,
                                                                        const vb::Variant& precio);
  // A margin as the grid shows every amount of its column.
  static QString textoMargen(const vb::Currency& margen);

  // Per row of the page, the values of the cells the margin comes from, its
  // amounts and, `simultaneo` (the VAT data are read meanwhile), its margin
  // as it most likely is.
  void anotar(const LecturaCompanera::Filas& filas, const std::vector<QString>& clavesDeFila, bool simultaneo);
  // The VAT data by article, then every row's margin.
  void calcular(const LecturaCompanera::Valores& valores);

 private:
  // Whether a row's margin with these VAT data is the one worked out before
  // they came: on a list without VAT the data play no part, on one with VAT
  // that of an article that is not exempt, at the general rate (or 0, which
  // stands for it; the margin works with the rate as a float).
  bool previsto(const DatosIva& datos) const;
  // Room for a page of `filas` rows, made once (a page is thousands of rows).
  void reservar(size_t filas);
  void olvidar();
};
