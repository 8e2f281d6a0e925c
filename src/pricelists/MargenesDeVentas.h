#pragma once
// The stored margin of sales rows whose cost or sales-class price is
// written: each row's margin worked out as the list's grid works it out on
// loading the row (the list's side of VAT, the article's exemption and rate,
// the decimals of article prices), so that the margin stored is the one
// shown and exported. One object serves every write of a run: the settings
// are read once, and each list's side of VAT once.
#include "FilaNuevaLista.h"
#include "platform/ado/Command.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class DB_Dll;

class MargenesDeVentas {
 public:
  using Margenes = QList<std::pair<qint64, vb::Currency>>;  // row key (ID), margin

  // The settings as configured now, or as read before on the thread that
  // may read them (a run on a connection of its own cannot).
  explicit MargenesDeVentas(DB_Dll& db);
  MargenesDeVentas(DB_Dll& db, const filanueva::AjustesLista& ajustes);

  // The sales class whose price the margin is of (1..8; 0: none, and no row
  // has a margin to follow).
  int clase() const;
  // One row of sales list `lista` (as stored): the margin of `precio` (the
  // sales class's) over `costo`, with the article's EXENTO and TASAIVA as
  // read. None for a row whose article is missing or lacks them, or whose
  // margin is out of range: the grid leaves such a row's margin as loaded.
  std::optional<vb::Currency> Margen(const QString& lista, const vb::Currency& costo, const vb::Currency& precio,
                                     const vb::Variant& exento, const vb::Variant& tasa);
  // The sales rows chosen by `condicion` (over T, the row; `valores` bound
  // to its marks), in one statement: each row's margin under `costo`, or
  // under its stored cost when none is given.
  Margenes DeFilas(const QString& condicion, const QList<vb::Variant>& valores,
                   const std::optional<vb::Currency>& costo = std::nullopt);
  // A row's new cost (none: NULL) and its margin under it (none: the row
  // keeps its own).
  struct CostoNuevo {
    qint64 id = 0;
    std::optional<vb::Currency> costo;
    std::optional<vb::Currency> margen;
  };
  using CostosNuevos = QList<CostoNuevo>;
  // The rows of sales list `lista` (as stored) whose cost is not their
  // article's in the master, in one statement: the master's cost (NULL for
  // an article without one, or missing) and each row's margin under it.
  // Only with a sales class.
  CostosNuevos DelMaestro(const QString& lista);
  // ", UTILIDAD = CASE ID ... ELSE UTILIDAD END" for a statement on these
  // rows; empty for none.
  QString Asignacion(const Margenes& margenes) const;
  // Stores them, a batch of rows a prepared statement, on the connection's
  // open transaction.
  void Guardar(const Margenes& margenes);
  // Costs with their margins, the same way.
  void Guardar(const CostosNuevos& costos);

 private:
  // Each row chosen: its key, its cost as read from `columnaCosto` (over T
  // and A, its article), and its margin under `costo`, or under that one
  // when none is given.
  using Fila = std::function<void(qint64, const vb::Variant&, const std::optional<vb::Currency>&)>;
  void leer(const QString& columnaCosto, const QString& condicion, const QList<vb::Variant>& valores,
            const std::optional<vb::Currency>& costo, const Fila& fila);
  // `valores` of `filas` rows (`columnas` values each) through `cmd`, a
  // batch of rows a statement of `asignaciones`; the first row of `tipos`,
  // typed NULLs that match no row, gives the values' columns their types.
  void lotes(std::optional<ado::Command>& cmd, const QString& asignaciones, const QString& tipos,
             const QStringList& columnas, qsizetype filas, const std::function<void(qsizetype, QList<vb::Variant>&)>& valores);

  DB_Dll& db_;
  filanueva::AjustesLista ajustes_;
  std::map<QString, bool> conIva_;
  std::optional<ado::Command> lote_;
  std::optional<ado::Command> loteCostos_;
};
