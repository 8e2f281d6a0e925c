#pragma once
// The supermarket window's article session: the article session of the
// article core with what this window adds. The stored article is kept as
// the gateway read it (its typed record), the lists tab's ticks count once
// that tab was filled, the checks of the whole article look at the real
// mark-ups against the family's base, and the save is the supermarket
// article's (GrabacionArticuloSuper), after which the article shown is the
// one stored.
#include "articles_super/FichaStockSuper.h"
#include "articles_super/FleteSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "articles_super/ListasPreciosSuper.h"
#include "articles_super/OpcionesSuper.h"
#include "articles_super/PreciosSuper.h"
#include "articles_super/RegistroArticuloSuper.h"

#include "articles/EdicionArticulo.h"

#include "platform/vb/Currency.h"

#include <QStringList>
#include <optional>
#include <vector>

class DB_Dll;

namespace articulos_super {

class EdicionArticuloSuper : public articulos::EdicionArticulo {
 public:
  explicit EdicionArticuloSuper(DB_Dll& db);

  // The shown article as the gateway read it; none for a new one. The load
  // and a currency change show it again from here.
  std::optional<RegistroArticuloSuper> registro;
  // The lists tab was filled for the shown article: its ticks count in a save.
  bool listasCargadas = false;
  // The currency code the price tab shows ("0" none); a clearing keeps it.
  QString moneda;
  // The window's settings: read when it loads, the clearing's part again at
  // each clearing. A clearing of the session keeps them.
  AjustesSuper ajustes;

  // ---- the prices as the stored article's opening left them ----
  // The cost frame and the price boxes as the opening of a stored article
  // left them; none for a new article, nor after a clearing.
  std::optional<CajasPreciosSuper> preciosCargados;
  // A sales grid cell was edited since that opening.
  bool ventasEditadas = false;
  // A stored article opened with these boxes (none: a new one); no sales
  // cell edited yet.
  void AbrirPrecios(std::optional<CajasPreciosSuper> cajas);
  // A save's checks begin (grabando) with the boxes as they are now: the
  // prices stand as opened when the stored article's cost frame and price
  // boxes are unchanged and no sales cell was edited. The save then keeps
  // the stored prices: nothing they are worked out from was changed.
  void EmpezarGrabacion(const CajasPreciosSuper& ahora);
  void TerminarGrabacion();
  bool PreciosComoAlCargar() const { return preciosComoAlCargar_; }

  // ---- what the tabs hold of the shown article ----
  // The lists tab's views, one item per price list.
  std::vector<ItemListaSuper> listasCompra, listasVenta;
  // The freight frame: the invoice's articles, its amount as the label shows
  // it, and the run that applies the insurance percentage to them.
  std::vector<ArticuloFleteSuper> articulosFlete;
  vb::Currency netoFactura;
  CorridaFleteSuper corridaFlete;
  // The stock card's rows, from the grid's row 1.
  std::vector<FilaFichaSuper> ficha;

  // ---- what the checks and the load found ----
  // The last box checked was refused (its message shown, the focus kept).
  bool hayError = false;
  // The save's last pass over every box runs.
  bool validacionFinal = false;
  // The hourly cost of the task last checked.
  vb::Currency costoTarea;
  // The family's base mark-up as the family's label last showed it.
  vb::Currency markUpBaseFamilia;
  // The sizes and colours of the catalogue, as their lists show them.
  QStringList talles, colores;
  // The user may change prices (the user's row says so).
  bool modificaPrecios = false;
  // The user changed the shown article since it was loaded or cleared.
  bool editado = false;

  // Forgets the article (the settings, the catalogue lists and the user's
  // right stay; a running save keeps its answer about the prices).
  void Limpiar() override;
  // A stored article shown from its record: modification mode, its
  // originals and categories kept.
  void Cargar(RegistroArticuloSuper r);
  // A stored article is shown and its record is kept.
  bool Guardado() const { return EsModificacion() && registro.has_value(); }

  // The component shares, and the real mark-ups against the family's base
  // mark-up when the settings control it (checked even after a box was
  // refused).
  articulos::ResultadoEdicion Validar(const articulos::CierreArticulo& c) const override;

  // Saves `a` in the session's mode (a deletion or suspension in delete
  // mode) as one unit of work. Done, a save leaves the article shown as the
  // stored one: modification mode, its record read again.
  ResultadoGrabacionSuper Grabar(ArticuloSuperAGrabar a);
  // Deletes the article of the code box (as typed), or keeps it suspended
  // when it has stock movements (GrabacionArticuloSuper::Borrar).
  ResultadoGrabacionSuper Borrar(const QString& tecleado);
  // The last save done was of a new article.
  bool GraboAlta() const { return graboAlta_; }

 private:
  bool graboAlta_ = false;
  bool preciosComoAlCargar_ = false;
};

}  // namespace articulos_super
