#pragma once
// The values of a row added to a price list, and of the article the master
// gets when it lacks the row's article. One builder serves the row typed into
// the grid and the rows added in bulk, so that both write the same columns
// with the same values.
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll;
namespace vb {
class Variant;
}

namespace filanueva {

// The article's cells as a grid row holds them: texts as they stand, amounts
// already read.
struct Articulo {
  QString codigo;
  QString codigoProveedor;
  QString descripcion;
  QString rubro;
  QString unidad;
  vb::Currency costo;
  vb::Currency precios[8];
  vb::Currency utilidad;  // the margin of the sales class's price over the cost
  QString moneda;  // blank: currency 1
  QString politica;
};

// What the window's header gives every row it adds.
struct Cabecera {
  QString lista;  // the list code as stored (four characters)
  QString tipo;   // "C" or "V"
  QString nombre;
  QString proveedor;
  QString grupo;
  QString formulas[9];  // FCOSTO, FCLASE1 .. FCLASE8
  bool conIva = false;
  bool vinculada = false;  // the list feeds the article master
};

// How prices pass between a list (or the master) whose prices include VAT
// and one whose prices do not: VAT added or taken off at the article's rate,
// the general rate when the article has none, and the result rounded to the
// decimals of article prices. An exempt article's prices are final prices
// and pass unchanged, as do prices between two sides alike.
struct Iva {
  bool origenConIva = false;
  bool destinoConIva = false;
  vb::Currency tasaGeneral;
  vb::Currency decimales;  // CantidadDecimalesArticulos
  // Class 2 is class 1 with VAT on both sides (Clase2ConIVA): it passes unchanged.
  bool clase2ConIva = false;
};
// The price of an article of the rate given (0: the general one) for the destination.
vb::Currency precioConIvaDeDestino(const vb::Currency& precio, const Iva& iva, bool exento, const vb::Currency& tasa);
// The same for the eight prices of an article.
void pasarPrecios(Articulo& a, const Iva& iva, bool exento, const vb::Currency& tasa);

// Every path that puts an article on a list takes the row's prices from the
// article here: the article's prices (as the master keeps them, `iva`'s
// source side) passed to the list's side of VAT, and the margin of the sales
// class's price over the cost worked out as the list's grid shows it, so
// that the stored margin goes with the stored price. Without a sales class
// (`claseVenta` 0) the margin given stays.
void preciosDeLista(Articulo& a, const Iva& iva, bool exento, const vb::Currency& tasa, int claseVenta);
// The margin alone, of a price already on the list's side of VAT.
vb::Currency margenDeLista(const vb::Currency& costo, const vb::Currency& precio, const Iva& iva, bool exento,
                           const vb::Currency& tasa);

// The settings the rows of every list follow: the master's side of VAT as
// the source (MaestroArticuloConIva), the general rate (piva), the decimals
// of article prices (CantidadDecimalesArticulos), Clase2ConIVA; and the sales
// class (ClasePrecioVenta, 0 when none).
struct AjustesLista {
  Iva iva;
  int claseVenta = 0;
};
AjustesLista ajustesConfigurados();
// Whether a list's prices include VAT: the flag its rows share; none for a
// list without rows (each path then keeps its own default).
std::optional<bool> listaConIva(DB_Dll& db, const QString& lista, const QString& tipo);

// The article code as lists and the master store it.
QString codigoArticulo(const QString& celda);
// The currency code of a cell: 1 when it is blank.
int codigoMoneda(const QString& celda);

// The columns of a new V_TARIFARIO row, and their values in that order
// appended to `valores`.
const QStringList& columnasLista();
void valoresLista(const Articulo& a, const Cabecera& c, QList<vb::Variant>& valores);

// The columns of an article created in the master from a list row, and
// their values in that order appended to `valores`.
const QStringList& columnasMaestro();
void valoresMaestro(const Articulo& a, const QString& proveedor, QList<vb::Variant>& valores);

}  // namespace filanueva
