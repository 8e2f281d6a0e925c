#pragma once
// The settings the supermarket article window reads (group "DATOS"), typed,
// with their defaults and rules applied: once when the window loads
// (OpcionesSuper) and again each time it is cleared for a new article
// (OpcionesInicializa). A missing key reads as one blank; "SI" and "NO" are
// compared without regard to case; a number that is no number reads 0.
#include <QString>
#include <array>
#include <functional>

namespace articulos_super {

// How a setting is read (default: Cfg) and written (default: GrabaCfg,
// trimmed, never deleting). Tests pass their own.
using LectorOpcion = std::function<QString(const QString& clave)>;
using EscritorOpcion = std::function<void(const QString& clave, const QString& valor)>;

struct OpcionesSuper {
  bool clase2ConIva = false;         // Clase2ConIVA "SI": cost frame captions " NETO" / " C/IVA"
  bool cotizarBolsas = false;        // CotizarBolsas "SI"
  QString rutaImagenes;              // RutaImagenes trimmed; blank: "Imagenes\ImagenesWeb\" written first
  QString claseVenta;                // ClasePrecioVenta trimmed: sales class of the sales grid
  QString nombreClaseVenta;          // "NOM_PCLASE" + claseVenta
  QString claseCompulsa, claseSugerido, claseCigarrillo, claseOferta;  // trimmed
  bool markUpBase = false;              // MarkUpBase "SI"
  bool respetarVentaSobreMkup = false;  // RespetarVentaSobreMKUP "SI"
  QString tipoEan;                   // TIPOEAN trimmed (gTipoEAN)
  int digitosBalanza = 5;            // "C" in TIPOEAN (any case); 5 when none
  std::array<QString, 8> nombresClase;  // NOM_PCLASE1..8 trimmed; blank: "Clase n"
  bool noModPreciosDesdeMaestro = false;  // NoModPreciosDesdeMaestro "SI": price frames locked
  float decimalesArticulos = 0;      // CantidadDecimalesArticulos
  float decimalesMarkup = 0;         // CantidadDecimalesMarkup; 0: decimalesArticulos
  QString pIva;                      // piva, as text (the VAT rate box's hint)
  QString cuentaContableDefault, cuentaContableCDefault;  // ART_CuentaContable, ART_CuentaContableC
  bool rellenarCodigo = false;       // ART_RellenarCodigo "SI"
  int anchoCodigo = 0;               // ART_AnchoCodigo
  bool preciosPorBorrador = false;   // PreciosArticulosPorBorrador "SI" (pBorrador, gPreciosPorBorrador)
  bool consultaPorCodigo = false;    // ConsultaPorCodigo "SI"
  QString claseListaProv;            // ClasePrecioListaProv trimmed; blank: "1"
  bool ocultaDescuentos = false;     // MultiplesDescuentosArticulos "NO": Dto1..8, Rec1..3 hidden
  bool imputacionPorArticulo = false;  // ImputacionPorArticulo "SI"; else the account boxes hidden
  bool usaComodato = false;          // UsaComodato "SI": "ENCOMODATO" shown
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

// The number of scale-label code digits of a TIPOEAN mask.
int DigitosBalanza(const QString& tipoEan);

}  // namespace articulos_super
