#pragma once
// One article being edited, whichever window shows it: what the window is
// doing with it (the mode), the stored article as it was loaded, its
// categories and documents, and what waits for the save (a picture changed,
// the answer about the sales lists). The checks of the whole article and the
// save return an outcome; the window shows it. Nothing here knows a control.
//
//   articulos::EdicionArticulo edicion(db);
//   edicion.Cargar(originales);              // a stored article shown
//   ...
//   if (const auto r = edicion.Validar(cierre); !r) ... show r.mensaje, focus r.foco
//   const auto r = edicion.Grabar(registro);  // one unit of work
//
// The supermarket window's session (articles_super/EdicionArticuloSuper.h)
// adds its own record, checks and save.
#include "articles/AjustesArticulos.h"
#include "articles/DatosArticulo.h"
#include "articles/FilasDetalle.h"
#include "articles/GrabacionArticulo.h"

#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class DB_Dll;

namespace articulos {

// What the window does with the shown article.
enum class ModoEdicion {
  Ninguno,       // nothing shown yet, or the window was cleared
  Alta,          // a new article: the save inserts its row
  Modificacion,  // a stored article: the save updates its row
  Baja,          // the stored article is being deleted
};

// The stored article as it was loaded (all empty for a new one).
struct OriginalesArticulo {
  vb::Currency costo;     // the stored cost: a save compares the cost box with it
  // The cost box as the load showed it: an article saved with no cost
  // before takes its first cost for the stock movements recorded without one.
  vb::Currency costoAlCargar;
  QString politica;       // the price policy
  QString unidad;         // the base unit as stored
  QString rubro, codigoBarra, descripcion;
  QString codigoArtProveedor;
};

// The originals of a stored article as read (`costoAlCargar` left at 0:
// each window sets it as its cost box shows the load).
OriginalesArticulo OriginalesDe(const ArticuloLeido& a);

// What the checks of the whole article read, once every box had its own.
// Every member has its initializer: a closing named field by field leaves the
// others empty.
struct CierreArticulo {
  bool camposValidos = true;  // every box passed its own check
  // The wholesale conditions: quantity and price class, twice.
  QString cantidadMayor{}, claseMayor{}, cantidadMayor1{}, claseMayor1{};
  // The components priced as shares of the article: their shares.
  bool insumosPorPorcentaje = false;
  QStringList porcentajesInsumos{};
  // The real mark-ups of the sales classes against the family's base
  // mark-up, when the settings control it.
  QStringList markUpsReales{};
  vb::Currency markUpBaseFamilia{};
  bool controlaMarkUpBase = false;
};

// What a check or a save ended in. A refusal carries the system's text, its
// title and the field that takes the focus; a failed statement or commit
// carries its error (everything was rolled back).
struct ResultadoEdicion {
  bool hecho = false;
  QString mensaje;
  QString titulo;
  QString foco;  // a data field; empty: the focus stays
  std::optional<vb::VbError> error;
  // A duplicate key stopped the save; `mensaje` holds the database's text.
  bool duplicado = false;
  // The script runner's box, shown by the window once the save is undone.
  QString aviso;
  QString script;        // the script of the last statements run
  QString codigoBarra;   // the automatic barcode the save gave; null: none
  explicit operator bool() const { return hecho; }
};

class EdicionArticulo {
 public:
  explicit EdicionArticulo(DB_Dll& db);
  virtual ~EdicionArticulo();
  EdicionArticulo(const EdicionArticulo&) = delete;
  EdicionArticulo& operator=(const EdicionArticulo&) = delete;

  ModoEdicion Modo() const { return modo_; }
  void PonerModo(ModoEdicion modo) { modo_ = modo; }
  bool EsAlta() const { return modo_ == ModoEdicion::Alta; }
  bool EsModificacion() const { return modo_ == ModoEdicion::Modificacion; }
  bool EsBaja() const { return modo_ == ModoEdicion::Baja; }

  // The window cleared: no article, nothing pending.
  virtual void Limpiar();
  // A stored article shown: modification mode, what it was kept.
  void Cargar(const OriginalesArticulo& originales);
  const OriginalesArticulo& Originales() const { return originales_; }
  OriginalesArticulo& Originales() { return originales_; }

  // The settings the window read when it opened (the article window's).
  AjustesArticulos ajustes;
  // The table the article is read from and saved to.
  QString tabla = QStringLiteral("V_MA_Articulos");
  // ---- the detail the window edits ----
  // Category codes at positions 1..n (position 0 unused).
  QStringList categorias;
  // Related documents, as the window shows them.
  QList<DocumentoArticulo> documentos;
  // The cost as its box was last accepted: the price rules compare a new
  // cost with it.
  vb::Currency costoAnterior;
  // A save is running: its checks validate every box as a save does.
  bool grabando = false;
  // A new article's code was found taken (by another station) when saving.
  bool codigoTomado = false;
  // ---- waiting for the save ----
  // A picture pasted, chosen or removed since the last save.
  bool imagenCambiada = false;
  // Whether a new article goes to every sales list: asked before the save's
  // transaction opens, so no question waits while it holds locks.
  std::optional<bool> agregarAListasDeVenta;
  // ---- the stored article ----
  // As it was loaded; none for a new article or when nothing is shown.
  std::optional<ArticuloLeido> guardado;
  // The columns the save types the article row's values with: those of the
  // read that loaded the article, else the table's.
  common::ColumnasTabla columnas;

  // ---- the article window's edit ----
  // A box, flag or grid was changed by the user since the article was
  // loaded or the window cleared.
  bool editado = false;
  // The rows of the components, tasks and custom attributes grids, kept
  // beside the grids: the window writes their cells and the save reads them here.
  FilasDetalle filasInsumos{ColumnasInsumos::Total};
  FilasDetalle filasTareas{ColumnasTareas::Total};
  FilasDetalle filasAtributos{ColumnasAtributos::Total};
  // The sizes and colours a variant may take, as configured (a spare empty
  // element at the end).
  QStringList tallesHabilitados, coloresHabilitados;
  // The user may change prices.
  bool modificaPrecio = false;
  // The last box's value was refused, or the last save failed.
  bool campoInvalido = false;
  // The currency chosen for the price tab, as its number; the stored
  // article is being shown again for a change of currency.
  QString monedaElegida;
  bool cambioMoneda = false;
  // The sales-class price as it was when its box got the focus.
  QString precioVentaAlEntrar;
  // The policy's formulas are computing the cost: the cost box is not
  // recomputed from it again.
  bool costoDesdeFormula = false;
  // Passes of the price recalculation under way (it re-enters through the
  // boxes it validates).
  int pasadasRecalculo = 0;
  // Whether the last save of a stored article changed its base unit.
  bool cambioUnidadBase = false;
  // What a failed save leaves to tell once its transaction is undone: a
  // duplicate key's text and the script runner's box.
  QString duplicadoPendiente;
  QString avisoScriptPendiente;

  // The checks of the whole article, after every box had its own.
  virtual ResultadoEdicion Validar(const CierreArticulo& c) const;

  // Saves the article by the mode (a deletion in delete mode; the draft
  // prices and follow-up when `r.borrador`) as one unit of work: all of it
  // or none of it. `preciosCambiados`: in draft mode, the prices differ
  // from the stored row. Done, the picture is no longer pending and a new
  // article is a stored one.
  ResultadoEdicion Grabar(RegistroArticulo r, bool preciosCambiados = false);

 protected:
  DB_Dll& db_;

 private:
  ModoEdicion modo_ = ModoEdicion::Ninguno;
  OriginalesArticulo originales_;
};

}  // namespace articulos
