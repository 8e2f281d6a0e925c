#pragma once
// Voucher totals. What is here is what the price of an article on a list
// needs: the settings an object reads once when it is created, the two public
// flags a caller sets, the VAT and discount arithmetic, and the price itself.
#include "platform/vb/Currency.h"

#include <QString>
#include <cstdint>

namespace ado {
class Recordset;
}
namespace vb {
class ErrorProtocol;
}
class GrillaLineas;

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

class clsTotales {
 public:
  // Reads the settings of group DATOS.
  clsTotales();

  // Set by the caller.
  bool NoCalculaDescuentos = false;   // purchase prices skip the further discounts Dto7..Dto9
  bool gDevolucionProveedor = false;  // a return of goods to a supplier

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

  // Settings, as read when the object was created.
  std::int16_t ClasePrecioOferta = 0;  // 0: no offer class
  bool OfertaCantidadPrecioUnitario = false;
  bool OfertaPorDescuento = false;
  bool Clase2ConIVA = false;
  bool MaestroArticuloConIVA = false;
  bool CompraSoloLoDeLista = false;
  bool CompraImporteListaBruto = false;
  bool PreciosFinales = false;
  // Read for the voucher totals, as configured.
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

  // The running program is the suite's purchases program, one of its
  // point-of-sale programs, one of its article-master programs.
  static bool EsProgramaCompras();
  static bool EsProgramaPuntoDeVenta();
  static bool EsProgramaMaestroArticulos();

 private:
  // The supplier's discounts and surcharges on a purchase price, from the
  // line grid and from the row that priced the article. Ends the call
  // (leaves `e`) when purchases keep the price before discounts.
  void DescuentosProveedor(vb::Currency& importe, const ado::Recordset& fila, ArgumentosImporteLista& a,
                           vb::ErrorProtocol& e) const;
};
