#pragma once
// One row of a price list as values, one member per named column of the
// grid (ColumnasTarifario.h): codes and texts as texts, amounts as Currency,
// the key as a number, and the VAT data of its article. The grid shows the
// row's text; the price-list window reads the row, never its cells.
#include <QString>
#include <QtGlobal>
#include <array>

#include "FilaNuevaLista.h"
#include "platform/vb/Currency.h"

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

  vb::Currency& precio(int clase) { return precios[std::size_t(clase - 1)]; }
  const vb::Currency& precio(int clase) const { return precios[std::size_t(clase - 1)]; }
  // The row as a new list row and a new article are built from it.
  filanueva::Articulo articuloNuevo() const;
};
