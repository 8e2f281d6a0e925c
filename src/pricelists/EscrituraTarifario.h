#pragma once
// Every statement that writes V_TARIFARIO, the price-list rows: the list-wide
// writes of the price-list window, the save of one edited cell, the formula
// run, the cost carried to the sales lists, the rows an article or a supplier
// look-up adds. No other file writes the table.
//
// Each method returns its statement (texts with values made literals of the
// data-access object, or with `?` for the values the caller binds); the
// caller runs it inside its own transaction and error protocol, so that the
// grouping of statements into transactions stays where the work is. The one
// row added through an updatable read is added here, on the open transaction.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

class DB_Dll;

class EscrituraTarifario {
 public:
  explicit EscrituraTarifario(DB_Dll& db);

  // ---- the whole list (`lista` as stored, width 4; `tipo` "C" or "V") ----------------

  // Every row of the list to `grupo` (trimmed; empty: no group).
  QString Grupo(const QString& lista, const QString& tipo, const QString& grupo) const;
  // `digitos` the linked columns (0 the cost, 1..8 the classes).
  QString ColumnasVinculadas(const QString& lista, const QString& tipo, const QString& digitos) const;
  // The whole list feeds the article master, and which columns do.
  QStringList VincularAlMaestro(const QString& lista, const QString& tipo, const QString& digitos) const;
  QStringList DesvincularDelMaestro(const QString& lista, const QString& tipo) const;
  QString ConIva(const QString& lista, const QString& tipo, bool conIva) const;
  // Every row takes its article's cost from the master, margins aside (a
  // sales list's rows take theirs through MargenesDeVentas).
  QString CostosDelMaestro(const QString& lista, const QString& tipo) const;
  // The list's rows in `tabla` (the list table or its draft), its header and
  // its decimals setting (`claveDecimales`).
  QStringList BorrarLista(const QString& tabla, const QString& lista, const QString& tipo,
                          const QString& claveDecimales) const;
  // The rows of these keys.
  static QString BorrarFilas(const QList<qint64>& ids);

  // ---- the list's formulas (bound: the texts, then IDLISTA and TIPOLISTA) --------------

  // `asignaciones` "COLUMNA = ?" and the fixed ones; `sinPolitica` the
  // condition on rows without a price policy.
  static QString FormulasFijas(const QStringList& asignaciones, const QString& sinPolitica);
  // Per batch of rows joined by key from a VALUES list `filas` of columns
  // `columnas` (named v.<column> in `asignaciones`).
  static QString FormulasPorLote(const QStringList& asignaciones, const QStringList& filas,
                                 const QStringList& columnas);

  // ---- one row of the grid ------------------------------------------------------------

  struct Fila {
    QString id;     // the row key as the statement writes it
    QString tipo;   // "C" or "V"
    QString lista;  // as stored
  };
  // One column of a stored row; `valor` is already the column's literal.
  QString CampoDeFila(const Fila& fila, const QString& columna, const QString& valor, bool vinculada) const;
  // A row given a price policy forgets its own formulas.
  QString SinFormulasDeFila(const Fila& fila) const;
  // Classes 1 and 2 together (the list shows class 2 with VAT); literals.
  QString Clases1y2DeFila(const Fila& fila, const QString& precio1, const QString& precio2) const;
  // Holds a stored row, in the caller's transaction, against another
  // station's save until that transaction ends: `columna` keeps its value.
  QString ReservarFila(const Fila& fila, const QString& columna) const;

  // ---- an article's cost on every sales list -----------------------------------------------

  // Each row's stored margin follows its cost (MargenesDeVentas): the
  // statements that give a row another cost store its margin with it, or
  // their caller stores it right after in the same transaction.

  // The master's cost of a purchase row given a policy (`articulo` as stored).
  QString CostoDelMaestroEnVentas(const QString& articulo, const vb::Variant& costo) const;
  // From the article window (a trigger carries it on).
  QString CostoEnVentasDelArticulo(const QString& articulo, const QString& costo) const;
  // A purchase row's cost (bound: COSTO, IDARTICULO); the margins are the
  // caller's (CostoDeCompra).
  static QString CostoDeCompraEnVentas();
  // A composed article's new cost, class-4 price and margin on one sales
  // list (bound: USUARIO, COSTO, PRECIO4, UTILIDAD or NULL to keep it,
  // IDARTICULO, IDLISTA).
  static QString CostoCompuestoEnLista();
  // An article's supplier code (formatted as stored) on its purchase-list rows.
  QString CodigoProveedorEnCompras(const QString& articulo, const QString& codigoProveedor) const;
  // The article's row on one list, and its rows on every list.
  QString QuitarDeLista(const QString& lista, const QString& tipo, const QString& articulo) const;
  QString QuitarDeTodas(const QString& articulo) const;
  // The article's rows on some lists of a kind (`listas` as stored).
  QString QuitarDeListas(const QStringList& listas, const QString& tipo, const QString& articulo) const;

  // ---- rows added for an article ----------------------------------------------------------------

  // An article's row on a sales list, unless the list holds the article
  // already. `columnas` and `valores` joined by commas, in the same order.
  QString AgregarFilaDeVentaSiFalta(const QString& lista, const QString& articulo, const QString& columnas,
                                    const QString& valores) const;
  // Cost, classes 1..8 and currency of an article's row (bound: COSTO,
  // PRECIO1..8, IDMONEDA or NULL; with a sales class 1..8 the cost, that
  // class's price and the margin, written only when the cost or that price
  // changed, so that an unchanged row keeps its margin; then IDLISTA,
  // TIPOLISTA, IDARTICULO).
  static QString PreciosDeFila(int claseVenta);
  // The same row added (bound as above, UTILIDAD given, then NOMBRE and the
  // list's CONIVA).
  static QString AgregarFilaConPrecios();
  // One new row of these columns and values, added through an updatable
  // read; its key. Raises when the read is refused.
  QString AgregarFila(const QStringList& columnas, const QList<vb::Variant>& valores) const;
  // `filas` new rows of these columns, all bound, row after row.
  static QString AgregarFilas(const QStringList& columnas, int filas);
  // New rows of these columns, one for each row of `consulta` (a SELECT of
  // as many values, in that order).
  static QString AgregarFilasDe(const QStringList& columnas, const QString& consulta);
  // " VALUES (?, ...), ..." for `filas` rows of `columnas` values.
  static QString Marcadores(qsizetype columnas, int filas);
  // A supplier's row on its purchase list (bound: IDLISTA, NOMBRE,
  // IDARTICULO, CONIVA, COSTO, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR).
  static QString AgregarFilaDeCompra();
  // A sales row's `asignaciones` ("COLUMNA = ?", ...) and then the bound
  // IDARTICULO and IDLISTA.
  static QString ActualizarFilaDeVenta(const QString& asignaciones);
  // One row of `columnas` with `valores` (bound marks or fixed literals).
  static QString AgregarFila(const QString& columnas, const QString& valores);
  // An article's rows on some lists of a kind (bound: IDARTICULO, TIPOLISTA,
  // then `listas` list codes as stored).
  static QString BorrarFilasDeArticulo(int listas);
  // One row by its key; `asignaciones` with their values as literals.
  static QString ActualizarFilaPorId(const QString& asignaciones, qint64 id);

 private:
  // The article's sales rows under a new cost (a literal), with their margins.
  QString CostoEnVentas(const QString& articulo, const QString& costoLiteral, bool desdeTrigger) const;
  // " WHERE IDLISTA = ... AND TIPOLISTA = ..."
  QString deLaLista(const QString& lista, const QString& tipo) const;
  QString deLaFila(const Fila& fila) const;

  DB_Dll& db_;
};
