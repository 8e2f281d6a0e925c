#pragma once
// Voucher totals: the engine's routines over one voucher session, and what
// the price of an article on a list needs: the settings read once when the
// engine is made, the two flags a caller sets, the VAT and discount
// arithmetic, and the price itself.
#include "platform/vb/Currency.h"

#include "sales/EdicionComprobante.h"
#include "sales/VentanaTotales.h"

#include "voucher_lines/Lineas.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace ado {
class Recordset;
}
namespace vb {
class ErrorProtocol;
}
class GrillaLineas;

// The voucher's three line grids as the totals read them; a missing grid is
// none. The engine reads the typed lines, never a cell's text.
struct GrillasTotales {
  const lineas::LineasTareas* tareas = nullptr;
  const lineas::LineasArticulos* articulos = nullptr;
  lineas::LineasOtrosConceptos* otros = nullptr;
};

// A status bar as MuestraImporte writes it: panels 1..cantidad with keys.
class PanelesEstado {
 public:
  virtual ~PanelesEstado() = default;
  virtual int cantidad() const = 0;
  virtual QString clave(int panel) const = 0;
  virtual void setTexto(int panel, const QString& texto) = 0;
};
// A label whose caption MuestraImporte sets.
class EtiquetaImporte {
 public:
  virtual ~EtiquetaImporte() = default;
  virtual void setCaption(const QString& texto) = 0;
};

// The arguments of clsTotales::ImporteLista after the article code. Every one
// may be left at its default (empty text, 0, false, none); those marked "out"
// are written back as the price is worked out.
struct ArgumentosImporteLista {
  bool TieneIVA = false;              // out: VAT was taken out of the price
  vb::Currency PrecioConIVA;          // in/out: the VAT-inclusive price
  QString TipoLista;                  // "V" sales, "C" purchases
  double TasaIVA = 0;                 // VAT rate in percent; 0 no rate
  QString FechaCPte;                  // in/out: the voucher's date; empty gets the server's date and time
  double MPorcRecargo = 0;            // surcharge percentage
  QString MonedaCpte;                 // the voucher's currency number ("1" base currency)
  QString CodArtPro;                  // out: the supplier's code of the article on the list
  vb::Currency Precio_Lista;          // out, purchases: the price before supplier discounts
  bool esproveedores = false;         // a purchase (supplier) price
  GrillaLineas* MsFlexGrid = nullptr;  // the caller's line grid, or none
  bool SinMensajeError = false;       // no not-on-the-list messages
  double CantidadOferta = 0;          // the line's quantity, for quantity offers
  ado::Recordset* RsArt23 = nullptr;  // the article's master row when the caller holds it
  double DtoGlobal = 0;               // the voucher's global discount percentage
};

// The settings the engine reads once when it is made (group DATOS), and
// the company's VAT condition and rates (VerAlicIVA).
struct AjustesClsTotales {
  std::int16_t ClasePrecioOferta = 0;  // 0: no offer class
  bool OfertaCantidadPrecioUnitario = false;
  bool OfertaPorDescuento = false;
  bool Clase2ConIVA = false;
  bool MaestroArticuloConIVA = false;
  bool CompraSoloLoDeLista = false;
  bool CompraImporteListaBruto = false;
  bool PreciosFinales = false;
  QString PreciosFinalesPerc;
  QString PreciosFinalesNeto;
  QString ClasePrecioCompulsa;
  QString ClasePrecioSugerido;
  QString RobaIvaProforma;
  QString UsaMultiplesDescuentosCompras;
  QString PIVARec;
  QString MEDIODEPAGOCONTADO;
  QString CfgUsaDescuentoDiferencialPorSolapa;
  QString SolapaServicios;
  QString SolapaArticulos;
  QString SolapaOConceptos;
  QString CtaRecargo;        // the card-surcharge account ("43101" when not set)
  QString PuntoVentaRentas;  // the point of sale registered for gross-income tax
  bool AgenteRetGan = false;   // the company charges the IVA perception
  bool AgenteRetPerc = false;  // the company charges the gross-income perception
  QString mCondicionIvaEmpresa;
  double gAlicIVA = 0;     // the company's VAT rate
  double gAlicIvaRec = 0;  // its VAT surcharge rate
};

// The totals engine: its routines are functions over one voucher session
// (EdicionComprobante), handed in by the host or, for a price alone, its
// own. It holds no figure of its own.
class clsTotales {
 public:
  using FabricaVentana = std::function<std::unique_ptr<VentanaTotales>(EdicionComprobante&)>;

  // Reads the settings of group DATOS. Without a session the engine works
  // on one of its own.
  explicit clsTotales(EdicionComprobante* sesion = nullptr);
  ~clsTotales();
  clsTotales(const clsTotales&) = delete;
  clsTotales& operator=(const clsTotales&) = delete;

  EdicionComprobante& edicion() { return *sesion_; }
  const EdicionComprobante& edicion() const { return *sesion_; }

  // The settings as read; a host (or a test) may override one before use.
  const AjustesClsTotales& ajustes() const { return ajustes_; }
  AjustesClsTotales& ajustar() { return ajustes_; }

  // Set by the caller: purchase prices skip the further discounts
  // Dto7..Dto9; a return of goods to a supplier.
  void setNoCalculaDescuentos(bool no) { noCalculaDescuentos_ = no; }
  bool noCalculaDescuentos() const { return noCalculaDescuentos_; }
  void setDevolucionProveedor(bool devolucion) { devolucionProveedor_ = devolucion; }
  bool devolucionProveedor() const { return devolucionProveedor_; }

  // The totals window, made on first need over the session and kept loaded
  // (hidden) after a totalling that took payments.
  void setCrearVentana(FabricaVentana fabrica) { crearVentana_ = std::move(fabrica); }
  VentanaTotales* ventana() const { return ventana_.get(); }

  // The company's VAT condition and rates, again from the settings.
  void VerAlicIVA();
  // Ready for a new voucher: the rates again and the amounts cleared.
  void Inicializa();

  // The voucher's totals from its lines (see the member's notes in the
  // source for the flags).
  struct Opciones {
    QString CondIVACliente;
    QString Letra;
    bool ExIvaServicios = false, ExIvaArticulos = false, ExIvaOtros = false;
    bool MuestraFormTotales = false;
    QString Proveedor = QStringLiteral("NOENVIADO");
    QString CondicionCpra;
    bool SoloTotalizar = false;
    QString IDPercIB, IdPercIVA;
    bool Totalmanual = false;  // in/out
    QString TcCtrol, Sucursal;
    bool TotalizaTarjeta = false;
  };
  void Totalizar(const GrillasTotales& g, Opciones& o);
  // The total, and the amount before VAT, without a window.
  vb::Currency ObtieneImporte(const GrillasTotales& g, const QString& CondIVACliente, const QString& Letra,
                              const QString& IDPercIB, const QString& IdPercIVA, bool ExIvaServicios = false,
                              bool ExIvaArticulos = false, bool ExIvaOtros = false);
  vb::Currency ObtieneImporteNeto(const GrillasTotales& g, const QString& CondIVACliente, const QString& Letra,
                                  const QString& IDPercIB, const QString& IdPercIVA, bool ExIvaServicios = false,
                                  bool ExIvaArticulos = false, bool ExIvaOtros = false);
  // The voucher's perceptions and withholdings shared over its lines with a positive total.
  vb::Currency ImporteProporcionalPercep(const GrillasTotales& g) const;
  // The total (and the amount before VAT) into a status bar and a label; either may be none.
  void MuestraImporte(const QString& Importe, PanelesEstado* StatB, EtiquetaImporte* LblBlack,
                      const QString& neto = {}) const;
  // Blanks the lines of the card-surcharge account.
  void EliminaRecargoTjt(lineas::LineasOtrosConceptos* MSFlexGrid3) const;

  // One line recomputed, `Linea` its grid row (line Linea - 1): the price
  // shown by the letter (Letra comes back "B" for "C" and under final
  // prices), the discount, the totals and the internal taxes. A task whose
  // code is not in the catalogue gives one message and leaves its line.
  void TotalizaLineaTareas(lineas::LineasTareas& MSFlexGrid1, int Linea, const QString& Letra, const QString& IDTAREA,
                           bool TotalFinal, bool EsExentoDeIvaServicios);
  void TotalizaLineaArticulos(lineas::LineasArticulos& MSFlexGrid2, int Linea, QString& Letra, bool TotalFinal,
                              bool EsExentoDeIvaArticulos, bool Redondear, const QString& TC, bool RobaIvaProforma);
  void TotalizaLineaOtrosConceptos(lineas::LineasOtrosConceptos& MSFlexGrid3, int Linea, bool TotalFinal,
                                   bool ExentoIva);

  // VAT of an amount at a rate (the company's rate for 0), unrounded.
  double ImporteIVA(const vb::Currency& Importe, double TasaIVA) const;
  // The VAT surcharge, only for a customer of condition 2 or 6.
  vb::Currency ImporteIVAREC(const vb::Currency& Importe, const vb::Currency& AlicuotaIREC) const;
  // The amount less that percentage of it.
  vb::Currency ImporteMenosPorcDto(const vb::Currency& Importe, double PorcDto) const;
  // The amount without VAT of a price that may include it, by the letter
  // (which becomes "B" under final prices).
  vb::Currency ImporteSinIvaSegunLetra(const vb::Currency& Importe, QString& Letra, bool Exento, bool ClienteExento,
                                       double Alic);
  vb::Currency ImporteConIvaSegunLetra(const vb::Currency& Importe, const QString& Letra, bool ClienteExentoIVA,
                                       double Alic) const;
  // An amount in a currency at its rate; a rate of -1 takes the latest rate
  // stored at or before the date's day. No rate: a message, lHayError, 0.
  vb::Currency ImporteMoneda(const vb::Currency& Importe, bool& lHayError, const QString& Moneda,
                             vb::Currency& Cotizacion, long& IdCotizacion, QString& Fecha);
  vb::Currency ImportePercep5329() const { return {}; }

  // Importe + Importe x Alic / 100.
  vb::Currency ImporteConIva(const vb::Currency& Importe, double Alic) const;
  // Importe / (Alic / 100 + 1); a rate of 0 gives the amount back.
  vb::Currency ImporteSinAlicIva(const vb::Currency& Importe, double Alic) const;
  // Importe x PorcDto / 100; 0 when either is 0.
  vb::Currency ImportePorcentajeDto(const vb::Currency& Importe, double PorcDto) const;

  // The price of the article at the class on the list (empty idLista: in the
  // article master), in the voucher's currency. ClasePR (0 cost, 1..8) comes
  // back as the class actually used (an offer class, 9 or 10); CodArticulo
  // may come back as the article's own code when it was found through
  // another code. Never raises: failures go to the error dialog.
  vb::Currency ImporteLista(const QString& idLista, std::int16_t& ClasePR, QString& CodArticulo,
                            ArgumentosImporteLista& a);
  vb::Currency ImporteLista(const QString& idLista, std::int16_t& ClasePR, QString& CodArticulo);

  // The running program is the suite's purchases program, one of its
  // point-of-sale programs, one of its article-master programs.
  static bool EsProgramaCompras();
  static bool EsProgramaPuntoDeVenta();
  static bool EsProgramaMaestroArticulos();

 private:
  struct Acumulados;
  TotalesComprobante& tot() { return sesion_->totales; }
  const TotalesComprobante& tot() const { return sesion_->totales; }
  CabeceraComprobante& cab() { return sesion_->cabecera; }
  const CabeceraComprobante& cab() const { return sesion_->cabecera; }

  std::unique_ptr<EdicionComprobante> propia_;
  EdicionComprobante* sesion_;
  AjustesClsTotales ajustes_;
  bool noCalculaDescuentos_ = false;
  bool devolucionProveedor_ = false;
  FabricaVentana crearVentana_;
  std::unique_ptr<VentanaTotales> ventana_;

  void totalizar(const GrillasTotales& g, Opciones& o);
  void sumarServicios(const lineas::LineasTareas& l, const Opciones& o, Acumulados& a);
  void sumarArticulos(const lineas::LineasArticulos& l, const Opciones& o, Acumulados& a);
  void sumarOtros(const lineas::LineasOtrosConceptos& l, const Opciones& o, Acumulados& a);
  void calcularPercepciones(const Opciones& o, Acumulados& a);
  void entregarAVentana(Opciones& o, Acumulados& a);
  void leerLibroIvaCompras(Opciones& o, Acumulados& a);
  void leerCondicionCompra(const Opciones& o);
  void tomarRespuesta(VentanaTotales& w, int decimales);
  bool preciosFinalesNeto() const;
  bool preciosFinalesPerc() const;
  bool usaMultiplesDescuentosCompras() const;
  // The customer's condition as the surcharge reads it.
  QString condicionCliente_;

  // The supplier's discounts and surcharges on a purchase price, from the
  // line grid and from the row that priced the article. Ends the call
  // (leaves `e`) when purchases keep the price before discounts.
  void DescuentosProveedor(vb::Currency& importe, const ado::Recordset& fila, ArgumentosImporteLista& a,
                           vb::ErrorProtocol& e) const;
};
