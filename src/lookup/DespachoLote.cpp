#include "DespachoLote.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace lookup {

void DatosDespachoLote(const QString& nroLote, QString& controladoPor, QString& origen) {
  using valorsql::sinNulo;
  const ado::Recordset rs = valorsql::consulta(sesion().gDB().gCnn(),
                                               QStringLiteral("SELECT ControladoPor, Descripcion, IdOrigen FROM "
                                                              "stk_despachos WHERE LTRIM(RTRIM(NroLote)) = ?"),
                                               {vb::Variant(vb::Trim(nroLote))});
  if (!valorsql::hayFila(rs)) return;
  const QString controlador = vb::Trim(sinNulo(rs(QStringLiteral("ControladoPor")).Value()));
  if (!controlador.isEmpty()) controladoPor = controlador;
  if (!vb::Trim(sinNulo(rs(QStringLiteral("Descripcion")).Value())).isEmpty())
    origen = vb::Trim(sinNulo(rs(QStringLiteral("IdOrigen")).Value()));
}

}  // namespace lookup
