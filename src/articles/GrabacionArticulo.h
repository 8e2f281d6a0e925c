#pragma once
// The save of an article without a window: the article as plain values (the
// record and its detail rows) becomes the statements of the article row and
// of every table that hangs on it, in the order the save writes them; the
// deletion runs whole in one transaction and tells its outcome. A window
// maps its controls to the record, calls this, and shows the outcome.
#include "articles/DatosArticulo.h"

#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class DB_Dll;

namespace articulos {

// A price list ticked for the article, with the row it gets.
struct ListaMarcada {
  QString tipo;  // "C" purchase, "V" sales
  QString lista;  // the list's code as stored
  QString nombre;
  vb::Currency costo;
  std::array<vb::Currency, 8> precios;
  int moneda = 0;  // the currency's number; 0: the row keeps its own
};

// The picture of a save: the file the picture box names, filed in the
// picture folder under the article's code with its thumbnails; a blank box
// removes the code's picture files once the save is committed.
struct ImagenAGrabar {
  QString ruta;     // the box's path, quotes removed, trimmed
  QString carpeta;  // the configured picture folder
  // The article's own number as its barcode when it has none.
  bool codigoBarraAutomatico = false;
};

// A setting the window keeps with a save (a tick it remembers), as GrabaCfg
// writes it.
struct AjusteAGrabar {
  QString clave, valor;
};
using AjustesAGrabar = QList<AjusteAGrabar>;

// An article as the save writes it. Codes as typed unless said otherwise.
struct RegistroArticulo {
  QString codigo;  // as stored (digits right-aligned to 25)
  QString tabla = QStringLiteral("V_MA_ARTICULOS");  // the master, or the draft view
  bool nuevo = false;
  bool modificando = false;
  QList<ValorFila> fila;  // the article row's columns; none: no row is written
  QStringList categorias;  // position 0 unused
  QString unidadBase;
  QList<UnidadEquivalente> equivalencias;
  // The equivalences shared with every article of the base unit are copied
  // (a new article, or one whose base unit changed).
  bool copiarEquivalenciasCompartidas = false;
  QList<FilaInsumo> insumos;
  QList<FilaTarea> tareas;
  // The first cost the article receives, for the stock movements recorded
  // without one; zero: none.
  vb::Currency primerCosto;
  // A new article's rows in every sales list, with these prices.
  bool agregarAListasDeVenta = false;
  PreciosArticulo precios;

  // The follow-up of the save.
  QString usuario;  // who saves
  bool borrador = false;  // draft prices: the sales lists keep their cost
  QString costo;  // as typed: the sales lists and the supplier's list take it
  QString familiaACrear;  // a family accepted without validation; empty: none
  QList<DocumentoArticulo> documentos;
  bool imagenCambiada = false;  // a picture pasted or chosen since the last save
  QString cuentaProveedor, codigoArtProveedor;  // trimmed: the supplier's purchase list

  // The purchase and sales lists ticked for the article, written once its
  // row exists; `exento` and `tasaIva` are the article's VAT for their margins.
  QList<ListaMarcada> listas;
  bool exento = false;
  vb::Currency tasaIva;
  // The picture filed under the code (or its files removed) and the
  // automatic barcode; none: neither is looked at.
  std::optional<ImagenAGrabar> imagen;
  // Written first in the save's transaction: they stand or fall with it.
  AjustesAGrabar ajustes;
};

// What became of a save or a deletion.
struct ResultadoGrabacion {
  bool hecho = false;
  // A duplicate key stopped it; `mensaje` holds the database's text.
  bool duplicado = false;
  QString mensaje;
  // Any other failure of the script: the runner's box text, for the window
  // to show once the transaction is over (common::MuestraAvisoScript).
  QString aviso;
  QString codigo;  // the article's stored code
  QString script;  // the script of the last statements run
  QString codigoBarra;  // the automatic barcode given; null: none
  bool imagenMarcada = false;  // the picture-changed mark was written
  // The run-time error that stopped it (the transaction was rolled back);
  // the window's error treatment tells it.
  std::optional<vb::VbError> error;
  // What goes to the other databases once committed. The save's unit of
  // work runs these after its commit; a caller inside another unit sees
  // them run after the outer commit.
  QVector<std::function<void()>> trasConfirmar;
};

// A new article's code found taken: what to tell, and what becomes of the
// code box.
struct CodigoOcupado {
  QString mensaje;
  QString codigoNuevo;  // a numbered code gives way to the next number; empty: none
  QString foco = QStringLiteral("IdArticulo");  // the box opened to be changed when no number is given
};

class GrabacionArticulo {
 public:
  explicit GrabacionArticulo(DB_Dll& db) : db_(db), datos_(db) {}

  // The article row and its satellites as one script, in the save's order:
  // row, categories, equivalences, components, tasks, first stock cost,
  // shared equivalences, sales-list rows. `columnas` are those of the
  // table's row the save read (they type the row's values).
  QStringList SentenciasArticulo(const RegistroArticulo& r, const common::ColumnasTabla& columnas) const;

  // Runs a script inside the open transaction with the shared script runner
  // (which tells a failure itself, a duplicate key aside); true when it ran.
  // A duplicate key is noted in `r`; what ran is in r.script.
  bool CorreScript(const QStringList& sentencias, ResultadoGrabacion& r) const;

  // Saves the article as one unit of work (joining one already running):
  // its script, the ticked list rows, the end mark, the variants, the
  // picture and barcode, the supplier's list and the follow-up. The points
  // of sale are noted in the transaction; what goes to the other databases
  // otherwise runs once it is committed.
  ResultadoGrabacion Grabar(const RegistroArticulo& r, const common::ColumnasTabla& columnas) const;
  // The ticked lists' rows (inside the caller's transaction); what is sent
  // of them once committed goes to `r.trasConfirmar`.
  void GrabaListas(const QString& codigo, const QList<ListaMarcada>& listas, bool exento, const vb::Currency& tasaIva,
                   ResultadoGrabacion& r) const;
  // The picture filed (or removed once committed) and the automatic barcode
  // written on the saved row; true when the row was written again.
  bool ArchivaImagenYCodigoBarra(const RegistroArticulo& reg, ResultadoGrabacion& r) const;
  // Draft mode, in one transaction: with `preciosCambiados` the prices as
  // the article's base draft row, then the follow-up.
  ResultadoGrabacion GrabarBorrador(const RegistroArticulo& r, bool preciosCambiados) const;
  // The follow-up of every save, draft or not, on the open transaction:
  // the family, the cost in the sales lists, the documents, the picture mark.
  void Seguimiento(const RegistroArticulo& r, ResultadoGrabacion& resultado) const;
  // The article in its supplier's purchase list, when the supplier has one.
  void AgregaAListaProveedor(const RegistroArticulo& r) const;

  // A new article's code (as typed) found taken, e.g. by another station:
  // a code of digits takes the number after the highest; any other code is
  // to be changed by the user.
  CodigoOcupado CodigoTomado(const QString& tecleado) const;

  // Deletes the article (code as stored), everything that hangs on it and
  // its variants, in one transaction; the points of sale are noted in it.
  // `ajustes` are written first, in the same transaction.
  ResultadoGrabacion Borrar(const QString& codigo, const AjustesAGrabar& ajustes = {}) const;

 private:
  // Runs `escribir` as a unit of work, after writing `ajustes`: committed
  // when it returns true, undone when it returns false or raises.
  ResultadoGrabacion enTransaccion(const QString& codigo, const AjustesAGrabar& ajustes,
                                   const std::function<bool(ResultadoGrabacion&)>& escribir) const;

  DB_Dll& db_;
  DatosArticulo datos_;
};

}  // namespace articulos
