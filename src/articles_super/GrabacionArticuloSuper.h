#pragma once
// The save of the supermarket article without a window: the article's boxes
// by data field (texts as shown), the grids' typed rows, the flags and the
// values kept at load become the article row and every row that hangs off it,
// written in one transaction through the article core's statement builders.
// Nothing is written when any statement fails, and the other databases hear
// of the article only once it is committed.
//
// One transaction holds everything a save writes: the draft prices, the
// article row, categories, equivalences, components, tasks, the list ticks,
// the sales grid's rows (built by the caller's hook, run here), the picture
// columns and mark and the supplier's purchase list. The same holds for a
// deletion or suspension. What goes to the other databases is noted in the
// transaction and sent once it is committed.
#include "articles_super/GrabacionListasSuper.h"
#include "articles_super/PreciosVentaSuper.h"
#include "articles_super/RegistroArticuloSuper.h"

#include "articles/DatosArticulo.h"
#include "articles/EdicionArticulo.h"
#include "articles/GrabacionArticulo.h"

#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DB_Dll;

namespace articulos_super {

// What the window held when the article was loaded (empty for a new one).
struct OriginalesSuper {
  vb::Currency costoInicial;   // the stored cost
  QString unidadOriginal;      // IdUnidad, formatted as a code
  QString codArtProvOriginal;  // CodigoArtProveedor as stored
  // The heading, barcode and description as stored: a change to any of them
  // is news for the article program's window (ResultadoGrabacionSuper).
  QString rubroOriginal, codigoBarraOriginal, descripcionOriginal;
  // The boxes' data fields (and Largo) whose column was Null: left blank, a
  // stored article's row keeps its Null rather than taking 0.
  QStringList nulos;
};

// The article as the window shows it.
struct ArticuloSuperAGrabar {
  // Alta inserts the row, Modificacion updates it; in delete mode Grabar
  // deletes or suspends the article (as Borrar); Ninguno writes no row.
  articulos::ModoEdicion modo = articulos::ModoEdicion::Ninguno;
  bool alta() const { return modo == articulos::ModoEdicion::Alta; }
  bool modificacion() const { return modo == articulos::ModoEdicion::Modificacion; }
  // The text boxes by data field, as shown. Fields the row does not write
  // (location, category, dates the save sets) are ignored.
  QList<std::pair<QString, QString>> campos;
  std::array<bool, kBanderas> banderas{};  // the flag boxes, as RegistroArticuloSuper
  QList<AtributoPersonalizado> atributos;  // the attributes grid's rows
  QString diasCaducidad;
  bool actualizaCosto = false, insumosPorPorcentaje = false, produccion = false;
  QString talle, color, sexo;  // the size, colour and sex entries, when UsaTalle is ticked
  std::optional<int> moneda;   // the currency combo's code, when it is shown
  QStringList categorias;      // position 0 unused, as ListaCategorias
  // The unit boxes beside the base unit with their coefficients.
  QList<articulos::UnidadEquivalente> equivalencias;
  QList<articulos::FilaInsumo> insumos;  // the components grid's Filas()
  QList<articulos::FilaTarea> tareas;    // the tasks grid's Filas()
  QString usuario;                       // who saves
  OriginalesSuper originales;

  // ---- prices ----
  bool borrador = false;          // pBorrador: changed prices go to drafts
  QString precioNeto;             // the caption of PrecioNeto: precio1 is worked back from it
  float decimalesArticulos = 2;   // CantidadDecimalesArticulos
  QDate hoy = QDate::currentDate();  // the day that decides the bonus period
  // The settings of the article's boxes the save repairs.
  int digitosBalanza = 5;         // a scale article's barcode: its code with this many digits
  bool rellenarCodigo = false;    // ART_RellenarCodigo "SI": a new code is padded with zeros
  int anchoCodigo = 0;            // ART_AnchoCodigo
  QString cuentaVentasPorDefecto, cuentaComprasPorDefecto;  // ART_CuentaContable(C)

  // ---- the lists tab ----
  // The views' ticks; none when the tab was not shown since the window was
  // cleared (the session's listasCargadas false): the list rows stay as stored.
  std::optional<QList<ListaMarcadaSuper>> listas;

  // ---- the sales grid ----
  std::vector<FilaVentaSuper> ventas;  // its rows as shown; drafts compare them
  ClasesVentaSuper clases;
  // The grid written back: the caller's builder of the UPDATEs of the
  // article's list rows (the mark-up alone in draft mode). Called inside the
  // transaction after the article's own statements; what it returns runs
  // there and goes to the points of sale with the price statements. Unset:
  // the grid is hidden or disabled, nothing is written.
  std::function<QStringList()> sentenciasVentas;
  // The supplier is shared with the company group (EsProveedorCompartido):
  // each draft written asks `copiarBorrador` (the list's code) whether it
  // goes to the company group too; unset asks nothing and copies nothing.
  bool proveedorCompartido = false;
  std::function<bool(const QString& lista)> copiarBorrador;

  // ---- the picture ----
  bool hayImagen = false;         // the picture box holds one: it is filed under the code
  QString rutaImagenes;           // RutaImagenes
  bool imagenModificada = false;  // mImagenModificada: the row is marked for the other databases
};

// The code NUEVO proposes: the highest numbered code plus 1 ("1" with none);
// `buscarLibre` when it is wider than the code width the settings pad to:
// the window looks for a free code instead (cmdBuscaHuecos).
struct CodigoPropuestoSuper {
  QString codigo;
  bool buscarLibre = false;
};

// What became of a save, a deletion or a suspension.
struct ResultadoGrabacionSuper {
  bool hecho = false;
  bool duplicado = false;  // a duplicate key refused the article
  // A new article's code found taken (by another station): what to tell and
  // the next number for the code box; the window keeps everything else.
  std::optional<articulos::CodigoOcupado> ocupado;
  // Why it failed, for the caller to show: a refusal (empty code, a
  // discount of 100 or more) or a taken code (then ocupado->mensaje). Empty
  // when the database refused a statement: then `aviso`.
  QString mensaje;
  // The script runner's box text when the database refused a statement, for
  // the window to show (common::MuestraAvisoScript).
  QString aviso;
  QString foco;            // a refused box's data field
  QString codigo;          // the article's stored code
  QStringList sentencias;  // what the transaction ran
  // The boxes the save rewrote (precio1 worked back from the net price, a
  // scale article's barcode, the base unit, the origin), by data field, for
  // the window to show whether or not the save was done.
  QList<std::pair<QString, QString>> cajas;
  // A stored article saved with another heading, barcode or description:
  // the article program's window is told (NovedadPreciosHis).
  bool novedadPrecios = false;
  bool borrado = false;     // the deletion removed the article
  bool suspendido = false;  // the deletion kept it suspended: it has stock movements
  int borradores = 0;       // draft rows written
  // A run-time error that stopped it (everything was undone); not shown.
  std::optional<vb::VbError> error;
};

class GrabacionArticuloSuper {
 public:
  explicit GrabacionArticuloSuper(DB_Dll& db) : db_(db) {}

  // The article as the window shows a loaded record: the boxes filled from
  // the row, the grids from its rows, the values kept at load.
  static ArticuloSuperAGrabar DesdeRegistro(const RegistroArticuloSuper& r);

  // The statements of the save, in order: the supplier's code on the
  // purchase lists when it changed, the row (UPDATE or INSERT; none when
  // the window is in neither mode), categories, equivalences, components,
  // tasks, the shared equivalences of a new or changed base unit, the list
  // ticks. `a` as the stages leave it (see Preparar).
  QStringList Sentencias(const ArticuloSuperAGrabar& a) const;

  // The boxes the stages repair before the statements are built: precio1
  // from the net price, the scale barcode, the base unit, the origin. A
  // refusal (a discount of 100 or more) in `r.mensaje` with nothing changed.
  bool Preparar(ArticuloSuperAGrabar& a, ResultadoGrabacionSuper& r) const;

  // Saves in one transaction (nested in the caller's when one is open); on
  // success what was committed goes to the points of sale and the company
  // group. A failure writes nothing, drafts included. A new article's code
  // found taken leaves `ocupado` set. In delete mode it is Borrar.
  ResultadoGrabacionSuper Grabar(const ArticuloSuperAGrabar& a) const;

  // Deletes the article of the code box (as typed) with its equivalences,
  // list rows, categories, drafts, components and tasks; an article with
  // stock movements is kept suspended instead (its components and tasks
  // stay). One transaction, sent to the other databases after the commit.
  ResultadoGrabacionSuper Borrar(const QString& tecleado) const;

  // The code NUEVO proposes (and GRABAR after a new article is saved).
  CodigoPropuestoSuper ProximoCodigo(bool rellenarCodigo, int anchoCodigo) const;

 private:
  // The draft-mode writes: the article's changed prices on its row, a draft
  // for each sales list whose prices changed; statements to send in
  // `replicar`. The number of drafts.
  int grabaBorradores(const ArticuloSuperAGrabar& a, const QString& codigo, QStringList& replicar) const;

  DB_Dll& db_;
};

}  // namespace articulos_super
