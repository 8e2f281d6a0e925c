#include "ConsultaParametros.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"

namespace lookup::interno {

ado::Recordset consulta(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores) {
  ado::Command cmd;
  cmd.setActiveConnection(cn);
  cmd.setCommandText(sql);
  return cmd.Execute(nullptr, valores);
}

bool hayFila(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.BOF() && !rs.Eof(); }

QString sinNulo(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

QString literalTexto(const QString& texto) {
  return u'\'' + QString(texto).replace(u'\'', QLatin1String("''")) + u'\'';
}

}  // namespace lookup::interno
