#pragma once
// The settings the article window works with, read once when it opens: the
// codes, the prices and their classes, the accounts, the picture folder; a
// few are read by every clearing instead (the window's first clearing is
// part of its opening), so that a change to them applies from the next
// article on.
#include <QString>
#include <functional>

namespace articulos {

// How a setting is read (default: Cfg) and written (default: GrabaCfg,
// trimmed, never deleting). Tests pass their own.
using LectorOpcion = std::function<QString(const QString& clave)>;
using EscritorOpcion = std::function<void(const QString& clave, const QString& valor)>;

// The settings both article windows read when they open, read the same way
// ("SI" without regard to case or blanks; a number that is no number reads 0).
struct AjustesComunes {
  // Where the two windows read a key apart.
  struct Lectura {
    bool clase2SiPorDefecto = false;  // a blank Clase2ConIVA reads as "SI"
    bool releerRutaImagenes = true;   // a blank picture folder is read again once the default is written
  };

  bool clase2ConIva = false;   // Clase2ConIVA: class 2 is class 1 plus VAT
  bool cotizarBolsas = false;  // the quotation command is shown
  QString rutaImagenes;        // the picture folder as configured (trimmed); blank: the default, written first
  QString tipoEan;             // the scale label's layout (trimmed)
  int digitosBalanza = 5;      // digits of a weighed article's code: the C's of the layout
  bool noModPreciosDesdeMaestro = false;  // prices not edited from the master
  QString cuentaVentas, cuentaCompras;    // ART_CuentaContable(C): the accounts a blank box takes
  bool rellenarCodigo = false;  // a new code is padded with zeros...
  int anchoCodigo = 0;          // ...to this width
  float decimales = 0;          // CantidadDecimalesArticulos: decimals of the article amounts
  bool consultaPorCodigo = false;
  bool usaComodato = false;

  void LeerComunes(const Lectura& como, const LectorOpcion& leer = {}, const EscritorOpcion& escribir = {});
};

// The number of scale-label code digits of a TIPOEAN mask: its "C"s (any
// case), 5 when none.
int DigitosBalanza(const QString& tipoEan);

struct AjustesArticulos : AjustesComunes {
  QString wsArticulos;         // the products service; blank: no quick creation from it
  bool codigoBarraAutomatico = false;  // the article's number as its barcode when it has none
  int claseCigarrillo = 0;      // the class priced as cigarettes; 0: none
  bool preciosConIva = false;   // the sales prices include VAT
  QString clasePrecioListaProv;  // the supplier's list-price class (trimmed); empty: none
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
