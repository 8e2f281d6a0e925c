#pragma once
// Routines about articles that the article windows, the voucher engine and
// the cost roll-up call: storage positions in a deposit, the description a
// web service gives for a barcode, task times in hours, a price from a cost
// and a margin (or the margin from a price), the next stock voucher number
// and a quantity shared out over the lots in stock. No window and no state
// between calls.
#include "articles/costos/Stock.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class DB_Dll;

namespace articulos {

// Minutes and seconds as hours: the minutes become minutes + seconds / 60
// and the result is that / 60, each quotient at four decimals.
vb::Currency MinutosSegundosAHoras(vb::Currency& minutos, std::int16_t segundos);

// The sale price of a cost with a margin in per cent (a margin of 0 gives
// the cost itself), with the VAT rate added when the price includes it and
// the article is not exempt; or, with `calculaMargen`, the margin of a price
// over the cost (the price taken without VAT at the amount decimals when it
// includes it); a cost of 0 gives a margin of 100 for a price above 0, else
// 0. A rate of 0 takes the setting "piva".
vb::Currency CalculaPrecioUtilidad(vb::Currency costo, vb::Currency margen, vb::Currency precio, bool calculaMargen,
                                   bool conIva, vb::Currency tasaIva, bool exento);

class RT_ARTICULOS {
 public:
  explicit RT_ARTICULOS(DB_Dll& db) : db_(db) {}

  // The positions proposed for the article in the deposit, from element 1
  // on (element 0 stays empty): those reserved for the article, then for its
  // family and every family above it, its type and its rubro, each once and
  // never `excluida`; when none, the deposit's free positions. An empty
  // deposit takes the one of the first position, written back to 4.
  void ObtienePosicionDeposito(const QString& articulo, QString& deposito, QStringList& posiciones,
                               const QString& excluida) const;
  // CalculaPrecioUtilidad with the article's own VAT rate and exemption;
  // the code comes back as stored.
  vb::Currency CalculaPrecioUtilidad(QString& articulo, vb::Currency costo, vb::Currency margen, vb::Currency precio,
                                     bool calculaMargen, bool conIva) const;
  // The key (branch, 8-digit number, letter) of the next stock voucher of
  // the type: the number its book proposes, never behind the vouchers
  // already stored, taken once whichever station asks (its control row and
  // the book moved on in one unit of work).
  QString AsignarNumeroComprobante(const QString& tc, const QString& sucursal, const QString& letra) const;
  // `cantidad` shared out over the article's lots with stock in the
  // deposit, in lot order; what the lots do not cover goes to an element
  // without lot. The deposit "ELDELGRID" gives false and leaves the list.
  bool ArticuloTieneLotes(const QString& articulo, const QString& deposito, QList<ItemCantidad>& lotes,
                          double cantidad) const;

 private:
  DB_Dll& db_;
};

// The description the article web service (setting "WSArticulos", asked
// only when "ArticulosPermitealtaAutomatica" is "SI") gives for a barcode
// of 8 characters or more; empty when none came, whatever the reason.
QString ObtieneDescripcionWSArticulos(const QString& codigo);

// The family above a family code by the lengths of the family levels
// (settings "FLIA_NIVEL1" to "FLIA_NIVEL6"); empty at the first level or for
// a length that is no level.
QString NivelFamiliaSegunLargo(const QString& familia);

}  // namespace articulos
