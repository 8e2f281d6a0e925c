#pragma once
// The cash box the status bar names, without widgets: its description and,
// when it has no row yet, the row that gives it one. Values reach SQL as
// literals of the data-access object's SQLValue.
#include <QString>

class DB_Dll;

class DatosCaja {
 public:
  explicit DatosCaja(DB_Dll& db) : db_(db) {}

  // The description of the cash box `caja` (as the session keeps it), read
  // through the user's view, or through the administrators' view that sees
  // every cash box; empty when it has none.
  QString Descripcion(const QString& caja, bool vistaAdministrador = false) const;
  // When the administrators' view shows no description, adds the row "CAJA
  // <caja>" under the code as four characters. False when the database
  // refused it (its error stays with the data-access object).
  bool AsegurarFila(const QString& caja) const;

 private:
  DB_Dll& db_;
};
