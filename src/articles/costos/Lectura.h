#pragma once
// What the stock and article routines share to read: a statement opened
// forward-only (a read the data layer gave up raises, so the routine's own
// error treatment decides) and a column as text, Null as "".
#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/VbError.h"

#include <QString>

namespace articulos::lectura {

inline ado::Recordset leer(DB_Dll& db, const QString& sql) {
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer: ") + sql.left(60));
  return rs;
}

inline QString columna(const ado::Recordset& rs, const char* nombre) {
  return corwprint::Utilidades::instancia().SinNulo(rs(QLatin1String(nombre)).Value()).toString();
}

}  // namespace articulos::lectura
