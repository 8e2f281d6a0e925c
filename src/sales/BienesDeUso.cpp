#include "sales/BienesDeUso.h"

#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

bool EsBiendeUso(DB_Dll& db, const QString& QueCuenta, QString& CDAcum, QString& CdEjer) {
  CDAcum.clear();
  CdEjer.clear();
  bool resultado = false;
  const QString cuenta = vb::Trim(accesos::util().QuitarCaracteres(QueCuenta, QString(QChar(0))));
  vb::ErrorProtocol e(
      [&db](const vb::VbError& err) { return int(db.TratamientoErrores(err, 18, QStringLiteral("UsaBienesDeUso"))); });
  ado::Recordset rs;
  if (!e.run([&] {
        rs = valorsql::consulta(db.gCnn(),
                                QStringLiteral("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM "
                                               "MA_CUENTAS WHERE CODIGO = ?"),
                                {vb::Variant(cuenta)});
      }))
    return false;
  if (!valorsql::hayFila(rs)) return false;
  e.run([&] {
    const vb::Variant bienes = rs(QStringLiteral("BIENES")).Value();
    resultado = !bienes.isNull() && bienes.toBool();
    CDAcum = valorsql::sinNulo(rs(QStringLiteral("Codigo_Deprec_Acumulada")).Value());
    CdEjer = valorsql::sinNulo(rs(QStringLiteral("Codigo_Deprec_Ejercicio")).Value());
  });
  return resultado;
}
