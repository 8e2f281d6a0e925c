#pragma once
// Every statement of a receipt's print rows: its applications and entry
// lines, then the accounts, banks, origin vouchers, balances, other
// documents and header they need, each table read once for the whole
// receipt (never per row); and the rows themselves, this station's old
// ones removed and the new ones inserted through one prepared statement,
// in one transaction. Values are bound.
#include "printing/FilasRecibo.h"

#include <QList>
#include <QString>

class DB_Dll;

namespace recibos {

class DatosRecibo {
 public:
  explicit DatosRecibo(DB_Dll& db) : db_(db) {}

  // What the rows of the receipt need. `cuentaDescuento` and the settings
  // come from the caller (the withholding accounts of collections or payments).
  Lecturas Leer(const Entrada& e);

  // Replaces the station's rows by `filas`, in one transaction; raises what
  // the database refuses (everything rolled back).
  void Reemplazar(const Entrada& e, const QList<Fila>& filas);

 private:
  DB_Dll& db_;
};

}  // namespace recibos
