#pragma once
// The arithmetic of the article's prices without a window: markups and
// margins over the cost, prices net of VAT, a price typed as a percentage over
// the cost, price 2 as price 1 plus VAT, and which price boxes a policy leaves
// to the user. The window reads its boxes and settings and writes the results.
#include "articles/validation/ConsultasValidacion.h"
#include "articles/validation/ReglasArticulo.h"
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace vb {
class ErrorProtocol;
class Variant;
}

namespace articulos {

// The price boxes as the recomputation reads and writes them, by data field
// ("Costo", "Precio3", "Utl_P3", "Dto1", "Rec1", "Impuestos", "TasaIVA",
// "PoliticaPrecios", "Kilos", "M3"); a field without a box raises.
class CajasPrecios {
 public:
  virtual ~CajasPrecios() = default;
  virtual QString Texto(const QString& dato) const = 0;
  virtual void Escribe(const QString& dato, const QString& texto) = 0;
  // Whether the window has a box for the field at all.
  virtual bool Existe(const QString& dato) const { return !dato.isEmpty(); }
};

// What the recomputation takes from the settings and the article's flags.
struct AjustesPrecios {
  int claseListaProveedor = 0;  // 1 to 8; 0: none
  bool preciosConIva = false;
  bool costoConIva = false;
  bool exento = false;
  float decimales = 0;
  // The general rate, read only when the article has none.
  std::function<vb::Currency()> ivaGeneral = [] { return vb::Currency(); };
};

// A box's amount as typed (regional form); an amount rounded to the price
// decimals into a box.
vb::Currency ValorCaja(const CajasPrecios& c, const QString& dato);
void EscribePrecio(CajasPrecios& c, const AjustesPrecios& a, const QString& dato, vb::Currency valor);
// The article's VAT rate: its box, else the general rate; 0 when exempt.
vb::Currency TasaIvaArticulo(const CajasPrecios& c, const AjustesPrecios& a);
// A price formula over the boxes: an empty box is 0, any other text must be a
// number. `costoBruto`, when given, is what <COSTO> reads.
vb::Currency EvaluaFormulaCajas(const QString& formula, const CajasPrecios& c, const AjustesPrecios& a,
                                std::optional<vb::Currency> costoBruto = std::nullopt);

// The cost from the supplier's list price less its discounts and surcharges,
// one after the other (10 and 10 take 19 off), while fewer than three formula
// passes ran; then the class prices and markups from the policy's factors
// (plus VAT on the price less the taxes when prices carry VAT and the cost
// does not). Each step runs under `e`. A policy of formulas is left to the
// caller: `formulas` with the policy's code and the discounts taken off.
struct Recalculo {
  bool formulas = false;
  QString politica;
  vb::Currency descuentos;
};
Recalculo RecalculaPrecios(CajasPrecios& c, const AjustesPrecios& a, int pasadas, ConsultasValidacion& q,
                           vb::ErrorProtocol& e);

// PorcentajeUtilidad with the article's VAT when prices carry it and the
// article is not exempt: the rate of its box, else the general rate.
vb::Currency UtilidadCajas(const CajasPrecios& c, const AjustesPrecios& a, vb::Currency base, vb::Currency utilidad,
                           vb::Currency final, bool calUtilidad);

// The sales class's price and the margin box in step once `campo` was
// validated: the cost or the VAT rate give a new sales price from the margin
// (without a policy); a sales price changed since its box was entered
// (`precioAlEntrar`) gives the margin. Nothing without a sales class.
void AjustaClaseVenta(CajasPrecios& c, const AjustesPrecios& a, const QString& claseVenta, const QString& campo,
                      const QString& precioAlEntrar, vb::ErrorProtocol& e);

// Every class price but the supplier's list class (`claseProveedor`, 0 none)
// rounded to the configured step and written with the price `decimales`, as
// FmtMoneda takes them; a class that cannot be rounded keeps its text and is
// reported ("Clase n: description"), the others go on.
QStringList RedondeaPrecios(CajasPrecios& c, int claseProveedor, float decimales);

// Three passes of the policy's cost and class formulas, each step under `e`;
// `pasadas` counts every pass. The cost box holds the cost less the
// discounts: the cost formula reads it as it was before them, so that they
// are taken off once and not once per pass.
void PasadasFormulas(CajasPrecios& c, const AjustesPrecios& a, const PoliticaArticulo& p, vb::Currency descuentos,
                     vb::ErrorProtocol& e, int& pasadas);

// a × pct / 100 as prices take a percentage: the fixed-point product,
// divided in double precision and brought back to four decimals.
vb::Currency PorcentajeDe(vb::Currency a, vb::Currency pct);

// Price mode (`calUtilidad` false): the cost plus the markup, plus VAT at
// `tasa` when `conIva`; no cost gives the final price, no markup the cost.
// Margin mode: the markup the final price (less its VAT, rounded to
// `decimales`) gives over the cost; no cost gives 100 for a price, else 0.
vb::Currency PorcentajeUtilidad(vb::Currency base, vb::Currency utilidad, vb::Currency final, bool calUtilidad,
                                bool conIva, double tasa, float decimales);

// The price less the VAT it holds at `tasa` (not 0); VAT is taken on the
// price less the internal taxes.
vb::Currency PrecioSinIva(vb::Currency precio, vb::Currency impuestos, vb::Currency tasa);

// A class price typed as a percentage over the cost ("25%" over 80 gives
// 100): the box's new text, empty when the "%" is not last or the percentage
// or the cost is 0. The cost is read only when the percentage is well placed.
// `decimales` as FmtMoneda takes them (-1: the configured ones).
Resultado PrecioSobreCosto(const QString& valor, const std::function<vb::Currency()>& costo, float decimales = -1);

// Price 2 is price 1 plus VAT at `iva`: the other class's price from the
// edited one (`desdeDos`: price 2 was edited); nothing without a price or a rate.
std::optional<vb::Currency> OtraClaseConIva(vb::Currency precio, vb::Currency iva, bool desdeDos);

// The price boxes a policy leaves to the user: the cost when its formula is
// the cost itself, a class (price and markup) of its own when it has no
// factor and its own token as formula. Without a policy every class is free
// and the cost box is left as it is.
struct CajasPolitica {
  std::optional<bool> costo;
  std::array<bool, 8> clases{};
};
CajasPolitica HabilitadasPorPolitica(const PoliticaArticulo& p);

// ---- the price tab's rules ----

// The price tab's boxes and labels: the policy's boxes (`politica`), then the
// cost box closed while the cost comes from the supplier's list class
// (`claseProveedor` as set, `numeroProveedor` 1 to 8 or 0), with the tip that
// says so; the net-of-VAT labels of the supplier's class and of the cigarette
// class are hidden (an empty entry leaves a label as it is).
struct PestanaPrecios {
  CajasPolitica politica;
  bool costo = true;
  QString aviso;  // the tip beside the policy; empty: hidden
  std::array<std::optional<bool>, 8> sinIva{};
};
PestanaPrecios HabilitaPestanaPrecios(const PoliticaArticulo& p, const QString& claseProveedor, int numeroProveedor,
                                      int claseCigarrillo);
// The margin box (and its caption) is shown only where it decides the sales
// price: a sales class set, no policy, prices not kept as percentages.
bool MargenVisible(const QString& claseVenta, const QString& politica, bool respetaPorcentaje);

// Cigarettes (`claseCigarrillo` 1 to 8): the supplier's list price is the
// cigarette class's price less the internal taxes, when that price is above 0
// (`cajas`). Without a supplier's list class, or with a cigarette class out of
// range, the settings are wrong: a notice (`mensaje`, the value not refused).
Resultado PrecioCigarrillo(const CajasPrecios& c, int claseCigarrillo, int claseProveedor);

// The markup box: the sales class's price from the cost and the markup when
// nothing else sets it (a sales class with a box, no policy, prices not kept
// as percentages), in `cajas` as shown at `decimales`.
Resultado PrecioPorUtilidad(const CajasPrecios& c, const AjustesPrecios& a, const QString& claseVenta,
                            bool respetaPorcentaje);

// The class of a price or markup field ("Precio3" with `posicion` 6, "Utl_P3"
// with 5); 0 when there is none from 1 to 8.
int ClaseDelCampo(const QString& campo, int posicion);
// A class's markup was typed (`campo` "Utl_Pk", `utilidad` its amount): the
// class's new price from the cost; none for a 0 markup or no class.
std::optional<vb::Currency> PrecioDeUtilidad(const CajasPrecios& c, const AjustesPrecios& a, const QString& campo,
                                             vb::Currency utilidad);
// A class's price was set (`campo` "Preciok"): the class's markup over the
// cost, when no policy decides the markups; none otherwise.
std::optional<vb::Currency> UtilidadDePrecio(const CajasPrecios& c, const AjustesPrecios& a, const QString& campo,
                                             vb::Currency precio);
// The class's price less the VAT it holds (prices kept with VAT), as its
// label shows it.
vb::Currency PrecioSinIvaClase(const CajasPrecios& c, const AjustesPrecios& a, int clase);

// The price fields a save compares with the stored row.
const QStringList& CamposDePrecio();
// Whether the shown prices (`cajas`: data field and text of each box the
// window has) or the policy differ from the stored row (`guardado`, by column
// name; null reads as 0 or empty).
bool PreciosCambiados(const QList<std::pair<QString, QString>>& cajas, const std::optional<QString>& politica,
                      const std::function<vb::Variant(const QString&)>& guardado);

}  // namespace articulos
