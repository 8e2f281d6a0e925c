#pragma once
// Applying the nine price formulas to the rows of a list that the grid's
// load chose (all its pages) and that follow no price policy, and the
// article data a formula names.
//
// A run reads the list in blocks by row key (one statement a block, the
// article's data joined only when a formula names them), evaluates in C++
// and writes a batch of rows per prepared UPDATE joined to the batch's
// values, all in one transaction: a failure or a cancel leaves the list as
// it was. Each row ends as the same values and formulas saved cell by cell
// would leave it: each result with the decimals of article prices, and the
// stored margin worked out again from a new cost or sales price.
#include "FilaNuevaLista.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class DB_Dll;

class DatosTarifarioFormulas {
 public:
  struct Aplicacion {
    QString lista;  // as stored
    QString tipo;
    // A SELECT of the row keys (ID) the load chose: the grid's source with
    // its filters and search. Empty: every row of the list.
    QString filasCargadas;
    // The formulas as stored (no blanks), cost first then classes 1..8; an
    // empty one stores none and leaves its column's values alone.
    std::array<QString, 9> formulas;
    // The list feeds the article master (ACTUALIZABASE).
    bool vinculada = false;
    // A purchase list's new costs go where a typed cost goes (CostoDeCompra),
    // with the list's supplier account.
    bool esCompra = false;
    QString proveedor;
    // The settings the sales rows' margins follow when those costs reach
    // them, read beforehand by a run off the window's thread; none: read
    // when needed.
    std::optional<filanueva::AjustesLista> ajustesVentas;
    // The sales class whose price the stored margin follows (1..8; any other: none).
    int claseVenta = 0;
    // The decimals of article prices, as the results are stored.
    vb::Variant decimales;
    // The margin of a cost and a sales price with the article's VAT data; a
    // failure (an amount out of range) keeps the stored margin.
    std::function<vb::Currency(const vb::Currency& costo, const vb::Currency& precio, bool exento, double tasa)>
        margen;
    // The general VAT rate (<IVA> of an article without its own), read
    // beforehand by a run off the window's thread; none: read when needed.
    std::optional<vb::Currency> tasaGeneral;
  };
  // How a run ended.
  struct Resultado {
    bool cancelado = false;
    std::optional<QString> error;  // the run-time error's description
    long actualizadas = 0;  // rows the formulas were applied to
    long conPolitica = 0;   // rows left alone for their price policy
  };
  // `avisar` is told the rows done, with `siempre` at the start and at the
  // end and otherwise after every row; true asks the run to stop (nothing is
  // written then).
  static Resultado Aplicar(DB_Dll& db, const Aplicacion& a,
                           const std::function<bool(long procesadas, bool siempre)>& avisar);
  // The SELECT of the row keys a grid's load chose (`objeto` and its
  // `condicion`, "WHERE ..."), for `Aplicacion::filasCargadas`; empty when
  // the load is the whole of `lista` (or the grid holds no source).
  static QString FilasDeLaCarga(DB_Dll& db, const QString& objeto, const QString& condicion, const QString& lista,
                                const QString& tipo);
  // The rows a run would change: those of the load without a price policy.
  static long FilasAAplicar(DB_Dll& db, const Aplicacion& a);
  // The question asked before a run that changes `filas` rows.
  static QString Pregunta(long filas);
  // What the user is told of a run that ended well: how many rows took the
  // formulas and how many a price policy kept; "con éxito" only when some did.
  static QString TextoResultado(const Resultado& r);

  // A column of the article in the master (`articulo` as stored).
  static vb::Currency DatoDelMaestro(DB_Dll& db, const QString& articulo, const QString& columna);
  // The article's VAT rate, or the general one when it has none (read once
  // into `general`).
  static vb::Currency TasaOGeneral(const vb::Currency& tasa, std::optional<vb::Currency>& general);
};
