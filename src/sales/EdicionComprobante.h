#pragma once
// One open voucher, without widgets: its header, its totals as one typed
// value, its payment rows, the proposed receipt number and the print
// toolbar the totals window presses. The totals engine, the totals window
// and its accept read and write this one object in turn (fill, show
// modally, read back); nothing is copied between them.
//
// The voucher's lines are not here: the host's grids own them (each a
// comprobantes::GrillaDe adapter over its typed lines), and the totals,
// posting and load are handed those (GrillasTotales and the like). `otros`
// is the other-concepts grid of the sales-entry window this session stands
// behind, whose "Recargo" rows the totals read as the card surcharge.
//
// A new voucher rule is a function in a core library over this session
// and the typed lines it is handed, never code in a window.
#include "payments/PestanaPagos.h"
#include "voucher_lines/Lineas.h"
#include "voucher_numbering/NumeracionTotales.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <array>

// The voucher's header as the totals use it.
struct CabeceraComprobante {
  QString tc, sucursal, letra, numero;  // the voucher's key (a purchase's VAT-book key)
  QString fecha;
  QString cuenta;         // the customer or supplier
  QString unidadNegocio;  // the business unit whose VAT condition applies, if any
  QString tcAplicado, cpteAplicado;  // the voucher this one is applied to
  QString condicionIVA;              // the customer's VAT condition
  QString idPercepIVA, idPercepIB;   // the customer's perception codes
  QString tipoControl;               // the type as the fiscal printer and the card terminal know it
  bool esProveedores = false;        // a supplier's voucher (purchases)
  bool esModificacion = false;       // an existing voucher opened again
  bool esFacturaContado = false;     // a cash invoice
};

// The voucher's figures, each named once. The engine writes them, the
// totals window shows and edits them, the accept confirms them; money is
// vb::Currency, rates are the texts the window shows.
struct TotalesComprobante {
  using Currency = vb::Currency;

  // How the figures are to be shown and taken.
  bool totalManual = false;              // the total is typed, the taxable amount worked back from it
  bool tieneTasaIVADiferencial = false;  // a line carries a rate of its own
  bool noHabilitarMediosDePago = false;  // the payments tab is not offered
  bool ocultarTotales = false;           // only the payments tab is shown
  bool enControladorFiscal = false;
  bool yaPaso = false;  // the window was filled for this totalling
  int modoPedido = 0;

  // Amounts.
  Currency parcial, subtotal, total, totalCobrarComanda, cotizacion;
  Currency netoGravado, netoGravado1, netoGravado2, netoGravado3, netoNoGravado;
  Currency netoGravado1CDto, netoGravado2CDto, netoGravado3CDto;  // after the discounts
  QString alicIVA, alicIVARec, alicIVA2, alicIVA3;
  Currency importeIVA, importeIVARec, importeIVA2, importeIVA3;
  Currency impuestoInterno, impuestoITC;
  Currency importeFCAnticipo;
  double descuento = 0, descuento1 = 0, descuento2 = 0, descuento3 = 0;  // percent: global, per tab
  Currency importeDescuento, importeDescuento1, importeDescuento2, importeDescuento3;
  std::array<double, 5> porcMDescuento{};  // a purchase's chained discounts
  std::array<Currency, 5> impMDescuento{};
  double porcRecargo = 0;
  bool noTrasladarDtoACosto = false;

  // The amounts as the lines gave them, taken when the window loads: its
  // discounts are worked from these at every recomputation (a supplier's
  // typed nets and a hand-typed total's tab rows replace them).
  struct Bases {
    Currency parcial, netoGravado, netoGravado2, netoGravado3, netoNoGravado;
    Currency serviciosSinIVA, repuestosSinIVA, otrosSinIVA;
  } base;

  // By tab: services, articles (inputs), other concepts.
  Currency serviciosSinIVA, repuestosSinIVA, otrosSinIVA;
  Currency importeIvaServicios, netoGravadoServicios, netoNoGravadoServicios;
  Currency importeIvaInsumos, netoGravadoInsumos, netoNoGravadoInsumos;
  Currency importeIvaOtros, netoGravadoOtros, netoNoGravadoOtros;
  // The VAT of the article and other-concept lines as the lines summed it.
  Currency ivaLineasInsumos, ivaLineasOtros;

  // Perceptions and withholdings.
  Currency percepcionIVA, percepcionIBrutos, percepcionOtras, percepcionGanancias, retencionGanancias;
  QString ctaPercepcionesOtras;
  Currency porcentajeRetGan, porcentajeRetIB, porcentajeRetIVA;

  // Quantities of the article lines.
  Currency totalM3, totalBL, totalKG;

  // The payments tab, as the accept leaves it.
  bool aceptado = false;
  bool tienePagos = false, imprimirRecibo = false;
  Currency totalDebitos, totalCobrado, totalCreditos, totalDescuentos, totalAnticipo;
  Currency totalRetGan, totalRetIB, totalRetIVA, totalRetOtras;
  int cuotasCredito = 0;
  bool esSolicitudCredito = false;
  Currency importeCredito;
  QString mpNombreEfectivo, mpNombreTarjeta;
  bool ivaComputable = false;

  // A purchase's figures read from its scanned invoice (0: none).
  double iaTotFinal = 0, iaTotNetoGravado = 0, iaTotIVA21 = 0, iaTotIVA105 = 0;

  // A new voucher: the amounts cleared, the rates kept.
  void limpiarImportes();
  // A window just made has answered nothing yet: what only the window
  // writes starts blank.
  void limpiarRespuestas();
  // The figures the window hands back at N decimals (-1: the configured ones).
  void redondear(int decimales);
};

// The print toolbar's buttons, from 1: print (1) to send by e-mail (5).
class BarraImpresion {
 public:
  static constexpr int kBotones = 5;
  explicit BarraImpresion(int botones = kBotones) : presionados_(botones, false) {}
  int botones() const { return int(presionados_.size()); }
  // Pressing a button the toolbar lacks is passed over.
  bool presionar(int boton);
  bool presionado(int boton) const;

 private:
  QList<bool> presionados_;
};

class EdicionComprobante {
 public:
  CabeceraComprobante cabecera;
  lineas::LineasOtrosConceptos otros;
  TotalesComprobante totales;
  // The payment rows as typed values, with the payments tab's figures.
  pagos::PestanaPagos pagos;
  ast::totales::NumeroAsignado numeroPropuesto;
  BarraImpresion barraImpresion;

  // The header's voucher boxes by data field ("SUCURSAL", "LETRA",
  // "NUMERO", case and blanks ignored); any other field reads "" and keeps
  // nothing.
  QString textoCabecera(const QString& campo) const;
  void setTextoCabecera(const QString& campo, const QString& texto);

  // The other concepts' card-surcharge amounts ("Recargo" rows): without
  // and with VAT.
  vb::Currency recargoTarjetaNeto() const;
  vb::Currency recargoTarjeta() const;
};
