// The voucher engine's action log.
#include "ClsCmnCptes.h"

#include "common/EstadoComun.h"
#include "common/SentenciaSQL.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

bool ClsCmnCptes::ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                  bool lEsAlta, bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL,
                                  const QString&, const QString& Cuenta, const QString& ProcesoLote) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  bool hecho = false;
  // Logging never stops the caller's work: a failure is logged and the
  // answer tells.
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore, QStringLiteral("ActualizaBuchon"));
  pasos.run([&] {
    DB_Dll& db = sesion().gDB();
    const Sesion& s = sesion();
    // The station's clock, to the minute.
    QDateTime ahora = vb::Now().toQDateTime();
    ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute()));
    const QString programa = vb::Trim(vb::App::EXEName());
    const QString complemento = vb::Trim(IdComplemento).isEmpty() ? QStringLiteral("0") : IdComplemento;
    // A list of its own: pairs a caller is collecting in gCamposSQL survive.
    ListaCamposSQL campos = std::vector<CampoSQL>{
        {QStringLiteral("TC"), valorsql::texto(db, util.FormatoCodigo(vb::Trim(TC), 4))},
        {QStringLiteral("IdComprobante"), valorsql::texto(db, SucNroLetra)},
        {QStringLiteral("IdComplemento"), valorsql::importe(db, vb::Variant(complemento))},
        {QStringLiteral("Tipo_accion"), lEsAlta           ? QStringLiteral("'A'")
                                        : lEsModificacion ? QStringLiteral("'M'")
                                                          : QStringLiteral("'B'")},
        {QStringLiteral("FECHAHORA"), valorsql::fecha(db, vb::Date::fromQDateTime(ahora))},
        {QStringLiteral("Usuario"), valorsql::texto(db, s.gUsuarioLogeado)},
        {QStringLiteral("PC"), valorsql::texto(db, corwprint::InfoSistema::instancia().NombreEquipo())},
        {QStringLiteral("SYSTEMUSER"), valorsql::texto(db, programa)},
        {QStringLiteral("Proceso"),
         valorsql::texto(db, util.AlinearIzquierda(programa + u' ' + s.gParametroAdicional, 255))},
        {QStringLiteral("ProcesoLote"), valorsql::texto(db, vb::Trim(util.AlinearIzquierda(vb::Trim(ProcesoLote), 25)))},
        {QStringLiteral("Cuenta"), valorsql::texto(db, vb::Trim(util.AlinearIzquierda(vb::Trim(Cuenta), 15)))},
    };
    QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    common::ArmaValuesSQL(sentencia, campos, true);
    if (GeneraSentencia) {
      SentenciaSQL = sentencia;
      hecho = true;
    } else {
      hecho = db.EjecutaConsultaSQL(sentencia);
    }
  });
  return hecho;
}
