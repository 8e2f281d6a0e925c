#pragma once
// One row of a price list as values, one member per named column of the
// grid (ColumnasTarifario.h): codes and texts as texts, amounts as Currency,
// the key as a number, and the VAT data of its article. The grid shows the
// row's text; the price-list window reads the row, never its cells.
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

#include "FilaNuevaLista.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

struct FilaTarifario {
  qint64 id = 0;  // the list row's key; 0 while the row is not stored
  QString articulo;
  QString articuloPro;
  QString descripcion;
  QString unidad;
  QString rubro;
  vb::Currency costo;
  vb::Currency utilidad;
  std::array<vb::Currency, 8> precios{};  // classes 1 to 8 at [0..7]
  QString moneda;                         // blank: currency 1
  QString politica;
  // The article's VAT data, when the master has them complete; otherwise the
  // margins take the general rate, not exempt.
  bool ivaConocido = false;
  bool exento = false;
  double tasaIva = 0;

  // The first amount column holding an amount out of range (kept as typed);
  // 0: none. Such a row is not stored as it is.
  int sinImporte = 0;

  vb::Currency& precio(int clase) { return precios[std::size_t(clase - 1)]; }
  const vb::Currency& precio(int clase) const { return precios[std::size_t(clase - 1)]; }
  // The value of a grid column as the row holds it (Empty for a column it
  // does not keep).
  vb::Variant valor(int columna) const;
  // The row as a new list row and a new article are built from it.
  filanueva::Articulo articuloNuevo() const;

  // The row from its cells' values (`valor` of a grid column, as the column
  // map names them), the key from the list type's key column. The VAT data
  // are the caller's.
  static FilaTarifario deValores(const std::function<vb::Variant(int)>& valor, bool esCompra);
  // An amount as a cell holds it: none for one out of range (kept as
  // typed); a blank cell, or an entry that is no number, is 0.
  static std::optional<vb::Currency> importe(const vb::Variant& v);
  // What a cell's value says as text: a code, a name, a currency number.
  static QString texto(const vb::Variant& v);
  // The value of an entry typed into a column of the grid, read once: an
  // amount (one out of range, or no number, stays the text typed), the
  // currency's number, a date; the rest the text as typed.
  static vb::Variant deEntrada(int columna, const QString& entrada, bool esCompra);
};
