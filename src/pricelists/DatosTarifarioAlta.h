#pragma once
// Adding to a list, at once, every article of a source that passes a
// condition and that the list lacks: the article master, or the rows of
// another list.
//
// An add is one transaction: the list gets every new row or none, so a
// cancel or a failure half-way leaves it as it was. The source is read in
// blocks of rows in article order, each block telling for every article
// whether the list already has it (and, for another list's rows, whether the
// master has it); the new rows are built by the same builder as a row typed
// into the grid (filanueva) and written by prepared statements of many rows
// each. On SQLite the master's articles are added by one INSERT ... SELECT
// instead, its rows built inside the database by the same routines, called
// as functions of the row. The condition comes from DatosTarifarioConsultas,
// with the choices as literals; the rest goes as bound values.
#include "FilaNuevaLista.h"

#include "platform/vb/VbError.h"

#include <QString>
#include <functional>
#include <optional>

class DB_Dll;

class DatosTarifarioAlta {
 public:
  struct Alta {
    // "V_MA_ARTICULOS", or "V_TARIFARIO" for the rows of another list.
    QString origen;
    // Empty, or beginning with WHERE, over the source.
    QString condicion;
    // The list's header as its new rows take it (its code, type, formulas,
    // link to the master...).
    filanueva::Cabecera cabecera;
    // How prices reach the list; the source's side is set here (the master's
    // from `maestroConIva`, another list's row by row).
    filanueva::Iva iva;
    // The article master's prices include VAT.
    bool maestroConIva = false;
    // The sales class whose price over the cost is the row's margin (0: none;
    // the source's margin stays).
    int claseVenta = 0;
  };
  // How an add ended.
  struct Resultado {
    bool huboFilas = false;  // the source had rows that pass the condition
    bool cancelado = false;
    long agregados = 0;
    // Of those, the articles that other lists feeding the master also hold
    // (counted for a list that feeds the master).
    long enOtras = 0;
    std::optional<vb::VbError> error;
  };
  // `alEmpezar` runs inside the transaction before the first read (the
  // caller holds the list there and shows its notice); `detener` is asked at
  // every article read (every article added, in SQLite's one statement), true
  // stops the add with nothing written.
  static Resultado Agregar(DB_Dll& db, const Alta& a, const std::function<void()>& alEmpezar,
                           const std::function<bool(const QString& articulo)>& detener);
};
