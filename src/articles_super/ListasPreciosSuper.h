#pragma once
// The price lists that hold the supermarket article, without a window: the
// purchase and sales list views' items (read with their currencies, one
// statement per view), marking them, writing the ticks back as the article's
// rows, the supplier code carried to the purchase rows, whether the supplier
// is shared with the company group, and the article put into a supplier's
// purchase list.
//
// The list writer is a unit of work: inside another save's unit it joins it
// (its statements commit or roll back with the save's, and are sent after
// that commit); alone, it commits and sends its own. A refused statement
// rolls everything back and comes back in the outcome.
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class DB_Dll;

namespace articulos_super {

enum class TipoListaSuper { Compras, Ventas };  // TIPOLISTA 'C' and 'V'
QString LetraLista(TipoListaSuper tipo);

// One item of a list view: one price list.
struct ItemListaSuper {
  bool marcado = false;              // the list holds the article, or is to hold it
  QString nombre;                    // the list's name, trimmed
  QString codigoProveedor;           // purchase lists: the row's supplier article code, trimmed
  QString lista;                     // IDLISTA as stored, untrimmed
  std::array<QString, 8> precios;    // classes 1..8 as shown; empty when the list lacks the article
  QString moneda;                    // the currency's description, empty when none
  std::optional<int> idMoneda;       // its code: it travels with the item, never found by position
  // The name column as the view shows it: purchase lists add " – " and the
  // supplier's code (the separator even when the code is empty).
  QString TextoNombre(TipoListaSuper tipo) const;
  bool operator==(const ItemListaSuper&) const = default;
};

// A currency of TA_MONEDAS, its code with it.
struct MonedaListaSuper {
  int codigo = 0;
  QString descripcion;  // trimmed
};

class DatosListasSuper {
 public:
  explicit DatosListasSuper(DB_Dll& db) : db_(db) {}

  // The purchase lists holding the article (`idArticulo` as typed; it is
  // formatted to 25), one item per list code, named after the list's header,
  // in list-code order, unmarked: the window marks them all after loading.
  // Prices formatted with `decimales`. One statement.
  std::vector<ItemListaSuper> ListasCompra(const QString& idArticulo, float decimales);
  // Every sales list (header order by code), marked with the article's prices
  // when it holds the article; an article row on a list without a header
  // adds an unmarked item named after the row. One statement.
  std::vector<ItemListaSuper> ListasVenta(const QString& idArticulo, float decimales);
  // The currencies in code order (codes that are numbers).
  std::vector<MonedaListaSuper> Monedas();
  // The supplier account (trimmed) is marked as shared with the company
  // group in MA_CUENTASADIC. False without a row, or with a Null or empty flag.
  bool EsProveedorCompartido(const QString& cuentaProveedor);

 private:
  DB_Dll& db_;
};

// Marks or unmarks every item. Marking also writes classes 1 to 7 from the
// article's price boxes and the currency (description and code) of the combo.
void MarcarListas(std::vector<ItemListaSuper>& items, bool marcar, const std::array<QString, 7>& precios,
                  const QString& moneda, std::optional<int> idMoneda);

// The first item whose list code equals `lista` (both trimmed, case ignored).
std::optional<std::size_t> ExisteEnList(const std::vector<ItemListaSuper>& items, const QString& lista);

// What a list writer did: the rows added and deleted (none unless done), or
// the error that rolled them back.
struct CambiosListasSuper {
  bool hecho = false;
  int agregadas = 0;
  int borradas = 0;
  std::optional<vb::VbError> error;
  explicit operator bool() const { return hecho; }
};

// The ticks of one view written as the article's rows (`idArticulo` as
// typed, formatted to 25), with the save's own statements
// (GrabacionListasSuper): a marked list without the article's row gets one
// (named after the list, its VAT flag and currency copied from another row
// of the list, else no VAT and the item's currency; prices and supplier code
// from the item); an unmarked list loses the article's row. Only this
// article's rows are touched: one read, one DELETE, an INSERT per new row.
CambiosListasSuper GrabaListasDePrecios(DB_Dll& db, TipoListaSuper tipo, const std::vector<ItemListaSuper>& items,
                                        const QString& idArticulo);

// The statement that puts the supplier's article code on every
// purchase-list row of the article (both codes formatted to 25, values as
// literals); it runs nothing: the save runs it in its transaction.
QString UpdatearListasP(DB_Dll& db, const QString& idArticulo, const QString& codProvArt);

// The new purchase list panel.
struct NuevaListaCompraSuper {
  QString idArticulo;        // as typed
  QString cuentaProveedor;   // trimmed by the writer
  QString codigoArticulo;    // the supplier's code of the article
  QString costo;
  std::optional<int> moneda; // the chosen currency's code; none when no entry is chosen
};
struct ResultadoNuevaListaSuper {
  bool hecho = false;
  QString mensaje;  // the refusal ("Debe informar ...", "El articulo ya existe en la lista ...")
  bool enCaja = false;  // a check of the panel's boxes (a message box), not the list's refusal (the label)
};
// Checks the boxes in order and adds the article to the supplier's purchase
// list (created, named after the supplier, when the supplier has none).
ResultadoNuevaListaSuper AgregarListaCompra(DB_Dll& db, const NuevaListaCompraSuper& n);

}  // namespace articulos_super
