#pragma once
// What the price routines of the totals share.
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace totales {

inline corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

inline QString sinNulo(const vb::Variant& v) { return util().SinNulo(v).toString(); }

// The row set stands on a row (a query that found nothing stands before its first).
inline bool hayFila(const ado::Recordset& rs) {
  return rs.State() != ado::adStateClosed && !rs.BOF() && !rs.Eof();
}

// A column of the current row; null when there is no row, so that reading a
// query that found nothing gives empty values rather than failures.
inline vb::Variant columna(const ado::Recordset& rs, const QString& nombre) {
  if (!hayFila(rs)) return vb::Variant::Null();
  return rs(nombre).Value();
}

}  // namespace totales
