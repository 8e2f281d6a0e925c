#pragma once
// The settings the article window works with, read once when it opens: the
// codes, the prices and their classes, the accounts, the picture folder; a
// few are read by every clearing instead (the window's first clearing is
// part of its opening), so that a change to them applies from the next
// article on.
#include <QString>

namespace articulos {

struct AjustesArticulos {
  QString wsArticulos;         // the products service; blank: no quick creation from it
  bool clase2ConIva = false;   // class 2 is class 1 plus VAT
  bool cotizarBolsas = false;  // the quotation command is shown
  QString rutaImagenes;        // the picture folder as configured (trimmed)
  QString tipoEan;             // the scale label's layout (trimmed)
  int digitosBalanza = 5;      // digits of a weighed article's code: the C's of the layout
  QString noModPrecios;        // prices not edited from the master (trimmed)
  QString cuentaVentas, cuentaCompras;  // accounts a blank box takes
  bool rellenarCodigo = false;  // a new code is padded with zeros...
  int anchoCodigo = 0;          // ...to this width
  bool codigoBarraAutomatico = false;  // the article's number as its barcode when it has none
  int claseCigarrillo = 0;      // the class priced as cigarettes; 0: none
  bool preciosConIva = false;   // the sales prices include VAT
  float decimales = 0;          // decimals of the article amounts
  QString clasePrecioListaProv;  // the supplier's list-price class (trimmed); empty: none
  bool consultaPorCodigo = false;
  bool usaComodato = false;
  bool procedenciaComoId = false;  // the origin is the article's web identifier
  // Read by every clearing.
  bool costoConIva = false;     // the cost includes VAT
  QString validaFamilia;        // "SI" unless configured
  QString clasePrecioVenta;     // the sales class; empty when blank

  // Everything but what a clearing reads. A blank picture folder is set to
  // the default one first.
  static AjustesArticulos Leer();
  // What a clearing reads.
  void LeerAlLimpiar();
};

}  // namespace articulos
