#pragma once
// The settings the supermarket article window reads (group "DATOS"), typed,
// with their defaults and rules applied: once when the window loads
// (OpcionesSuper) and again each time it is cleared for a new article
// (OpcionesInicializa). A missing key reads as one blank; "SI" and "NO" are
// compared without regard to case; a number that is no number reads 0.
#include "articles/AjustesArticulos.h"

#include <QString>
#include <array>

namespace articulos_super {

using articulos::DigitosBalanza;
using articulos::EscritorOpcion;
using articulos::LectorOpcion;

// The shared settings (a blank Clase2ConIVA reads "SI" here: cost frame
// captions " NETO" / " C/IVA"; a blank picture folder takes the default it
// writes) and this window's own.
struct OpcionesSuper : articulos::AjustesComunes {
  QString claseVenta;                // ClasePrecioVenta trimmed: sales class of the sales grid
  QString nombreClaseVenta;          // "NOM_PCLASE" + claseVenta
  QString claseCompulsa, claseSugerido, claseCigarrillo, claseOferta;  // trimmed
  bool markUpBase = false;              // MarkUpBase "SI"
  bool respetarVentaSobreMkup = false;  // RespetarVentaSobreMKUP "SI"
  std::array<QString, 8> nombresClase;  // NOM_PCLASE1..8 trimmed; blank: "Clase n"
  float decimalesMarkup = 0;         // CantidadDecimalesMarkup; 0: decimales
  QString pIva;                      // piva, as text (the VAT rate box's hint)
  bool preciosPorBorrador = false;   // PreciosArticulosPorBorrador "SI" (pBorrador, gPreciosPorBorrador)
  QString claseListaProv;            // ClasePrecioListaProv trimmed; blank: "1"
  bool ocultaDescuentos = false;     // MultiplesDescuentosArticulos "NO": Dto1..8, Rec1..3 hidden
  bool imputacionPorArticulo = false;  // ImputacionPorArticulo "SI"; else the account boxes hidden
  int theme = 0;                     // THEME
  bool usaMultiplesMonedas = false;  // UsaMultilesMonedas "SI": the currency combo shown

  // Reads every setting of the window's load, in the window's order.
  static OpcionesSuper Leer(const LectorOpcion& leer = {}, const EscritorOpcion& escribir = {});
};

struct OpcionesInicializa {
  bool muestraSerie = true;          // UsaNroSerie not "NO"
  bool muestraLote = true;           // UsaNroLote not "NO"
  bool muestraExento = true;         // UsaProductosExentos not "NO"
  QString nombreArticulos;           // NombreArticulos in proper case; blank: "Codigo"
  QString nombreAumentoGlobal;       // NombreAumentoGlobal in proper case; blank: "Aumento Global"
  QString nombreRubro;               // NombreRubro in proper case; blank: "Rubro"
  QString clasePrecioVenta;          // ClasePrecioVenta; blank: empty (mark-up box hidden)
  QString claseListaProv;            // ClasePrecioListaProv trimmed, no default
  QString unidadDefault;             // UNIDADDEMEDIDADEFAULT trimmed
  bool usaTareas = false;            // UsaTareasEnArticulos "SI"; else the tasks grid hidden
  bool respetarMkup = false;         // RespetarMKUP "SI"

  // Reads the settings of each clearing of the window.
  static OpcionesInicializa Leer(const LectorOpcion& leer = {});
};

// The window's settings as its session holds them: the load's, and the
// clearing's as the last clearing read them (a change made meanwhile counts
// from the next article on). Both read ClasePrecioListaProv: the clearing's
// reading (without the load's default) is the one in force, as every load
// clears the window.
struct AjustesSuper : OpcionesSuper {
  OpcionesInicializa limpieza;

  // The load's settings read again; the clearing's stay.
  void LeerCarga(const LectorOpcion& leer = {}, const EscritorOpcion& escribir = {});
  // The clearing's settings read again; the load's stay.
  void LeerLimpieza(const LectorOpcion& leer = {});
};

}  // namespace articulos_super
