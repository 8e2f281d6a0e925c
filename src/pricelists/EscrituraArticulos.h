#pragma once
// Every statement that writes V_MA_ARTICULOS, the article master: the row
// of the article window's save (or its draft's), the end of that save, its
// deletion, its variants, its image mark, costs carried from price lists and
// composed articles, the master columns a price list feeds and the articles
// it adds. No other file writes the table with a statement of its own.
//
// As with EscrituraTarifario, each method returns its statement (values as
// literals of the data-access object, or `?` for the caller to bind) and the
// caller runs it in its own transaction; the master update of a price list
// runs here, in one transaction of its own.
#include "common/SentenciaSQL.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DB_Dll;

class EscrituraArticulos {
 public:
  explicit EscrituraArticulos(DB_Dll& db);

  // `articulo` always as stored (digits-only codes right-aligned to 25).

  // A value of the article row: texts are quoted, numbers read as amounts,
  // others typed by the column of the table the save opened.
  struct CampoFila {
    enum Clase { Texto, Numero, SegunTipo };
    QString columna, valor;
    Clase clase = Texto;
  };
  // The article row as an INSERT (new) or an UPDATE of `articulo` into
  // `tabla` (the master or its draft), the trigger mark cleared. `columnas`
  // are those of the table's row the save read: they type the values of
  // class SegunTipo (a column they lack raises).
  QStringList FilaArticulo(const common::ColumnasTabla& columnas, const QString& tabla, const QList<CampoFila>& campos, bool nuevo,
                           const QString& articulo) const;

  // The row's trigger flag and user, closing an article's save.
  QString FinDeGrabacion(const QString& usuario, const QString& articulo) const;
  QString Borrar(const QString& articulo) const;
  // The article kept but suspended (it has stock movements).
  QString Suspender(const QString& articulo) const;
  // The variants named by `condicion` take the copied columns
  // (`asignaciones`, "COLUMNA = valor").
  static QString CopiarAVariantes(const QStringList& asignaciones, const QString& condicion);
  QString MarcarImagenCambiada(const QString& articulo, const QString& usuario) const;
  // The image path (a null `ruta` leaves it) and bar code (a null `barra`
  // leaves it) of the article in `tabla`, the master or its draft; "" when
  // both are left.
  QString ImagenYCodigoBarra(const QString& tabla, const QString& articulo, const QString& ruta,
                             const QString& barra) const;
  // Cost and class 1, each rounded to the currency's places.
  QString CostoYPrecio1(const QString& articulo, const vb::Currency& costo, const vb::Currency& precio,
                        const QString& usuario) const;
  // A composed article's new cost (bound: USUARIO, COSTO, IDARTICULO); with
  // `clase` ("1".."8") also that class's price and a note naming the
  // component that changed, unless the article carries a note of the user's
  // (bound: USUARIO, COSTO, the price, the note, IDARTICULO).
  static QString CostoCompuesto(const QString& clase);
  // One column from an edited price-list row; `valor` is already its literal.
  QString CampoDesdeLista(const QString& columna, const QString& valor, const QString& articulo) const;
  // A purchase list's cost on the article of its supplier (bound: COSTO,
  // IDARTICULO, CUENTAPROVEEDOR).
  static QString CostoDelProveedor();
  // The article added with these columns and values through an updatable
  // read, unless it is stored already. Raises when the read is refused.
  void AgregarSiFalta(const QString& articulo, const QStringList& columnas, const QList<vb::Variant>& valores) const;
  // `filas` new articles of these columns, all bound, row after row.
  static QString AgregarArticulos(const QStringList& columnas, int filas);
  // The article's `asignaciones` ("COLUMNA = ?", ...) and then the bound
  // IDARTICULO.
  static QString Actualizar(const QString& asignaciones);
  // One article of `columnas` with `valores` (bound marks or fixed literals).
  static QString Agregar(const QString& columnas, const QString& valores);

  // Variants: `codigos` articles (bound) marked suspended.
  static QString SuspenderArticulos(int codigos);
  // A new article as a copy of the one of the bound code that closes the
  // statement: `propias` take bound values in order, `copiadas` the source's.
  static QString CopiaDeArticulo(const QStringList& propias, const QStringList& copiadas);
  // The web mark (bound) of the bound article and of the rows of `condicion`.
  static QString MarcaWebDeFamilia(const QString& condicion);

  // One price-list row going to the master.
  struct CostoYPrecios {
    QString articulo;
    vb::Currency costo;
    std::array<vb::Currency, 5> precios;
    std::optional<QString> moneda;  // as stored; nothing keeps the master's
  };
  // Cost, classes 1..5 and currency of every row, all or none.
  static void GrabarCostosYPrecios(DB_Dll& db, const QList<CostoYPrecios>& filas);

 private:

  DB_Dll& db_;
};
