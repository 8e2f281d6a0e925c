#include "DatosCaja.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

QString DatosCaja::Descripcion(const QString& caja, bool vistaAdministrador) const {
  const QString tabla = vistaAdministrador ? QStringLiteral("@Admin_V_TA_Cajas") : QStringLiteral("V_TA_Cajas");
  return db_.DatosTabla(tabla, caja, QStringLiteral("Descripcion"), QStringLiteral("IdCajas"), 8, {}, true, true)
      .toString();
}

bool DatosCaja::AsegurarFila(const QString& caja) const {
  if (!vb::Trim(Descripcion(caja, true)).isEmpty()) return true;
  const QString codigo = corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(caja), 4);
  return db_.EjecutaConsultaSQL(QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(") +
                                valorsql::texto(db_, codigo) + u',' +
                                valorsql::texto(db_, QStringLiteral("CAJA ") + caja) + u')');
}
