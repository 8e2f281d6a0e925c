#include "DespachoLote.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace lookup {

namespace {
QString sinNulo(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
}  // namespace

void DatosDespachoLote(const QString& nroLote, QString& controladoPor, QString& origen) {
  ado::Command cmd;
  cmd.setActiveConnection(sesion().gDB().gCnn());
  cmd.setCommandText(QStringLiteral("SELECT ControladoPor, Descripcion, IdOrigen FROM stk_despachos "
                                    "WHERE LTRIM(RTRIM(NroLote)) = ?"));
  const ado::Recordset rs = cmd.Execute(nullptr, {vb::Variant(vb::Trim(nroLote))});
  if (rs.State() != ado::adStateOpen || rs.BOF() || rs.Eof()) return;
  const QString controlador = vb::Trim(sinNulo(rs(QStringLiteral("ControladoPor")).Value()));
  if (!controlador.isEmpty()) controladoPor = controlador;
  if (!vb::Trim(sinNulo(rs(QStringLiteral("Descripcion")).Value())).isEmpty())
    origen = vb::Trim(sinNulo(rs(QStringLiteral("IdOrigen")).Value()));
}

}  // namespace lookup
