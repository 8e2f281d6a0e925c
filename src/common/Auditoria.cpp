#include "Auditoria.h"

#include "Formato.h"
#include "SentenciaSQL.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

namespace common {

namespace {

corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

}  // namespace

bool GrabaAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta,
                     bool Modificacion, const vb::Variant&, const QString& Descripcion, const QString& Cuenta,
                     bool EsError) {
  if (IdComplemento.isEmpty()) IdComplemento = QStringLiteral("0");
  // The routine never raises: a failing step is passed over, and the result
  // tells whether the row was written.
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  bool grabada = false;
  pasos.run([&] {
    DB_Dll& db = sesion().gDB();
    Sesion& s = sesion();
    const QString tipo = EsError        ? QStringLiteral("'ER'")
                         : Alta         ? QStringLiteral("'A'")
                         : Modificacion ? QStringLiteral("'M'")
                                        : QStringLiteral("'B'");
    const QString proceso = util().AlinearIzquierda(vb::Trim(vb::App::EXEName()) + u' ' + s.gParametroAdicional, 255);
    // A list of its own: a statement the caller is building in gCamposSQL
    // must survive the audit row.
    ListaCamposSQL campos = std::vector<CampoSQL>{
        {QStringLiteral("TC"), valorsql::texto(db, util().FormatoCodigo(vb::Trim(TC), 4))},
        {QStringLiteral("IdComprobante"), valorsql::texto(db, IdComprobante)},
        {QStringLiteral("IdComplemento"), valorsql::importe(db, IdComplemento)},
        {QStringLiteral("Tipo_accion"), tipo},
        {QStringLiteral("FECHAHORA"), valorsql::fecha(db, FechaServidor())},
        {QStringLiteral("Usuario"), valorsql::texto(db, s.gUsuarioLogeado)},
        {QStringLiteral("PC"), valorsql::texto(db, corwprint::InfoSistema::instancia().NombreEquipo())},
        {QStringLiteral("SYSTEMUSER"), valorsql::texto(db, vb::Trim(util().AlinearIzquierda(Descripcion, 255)))},
        {QStringLiteral("Proceso"), valorsql::texto(db, proceso)},
        {QStringLiteral("ProcesoLote"), valorsql::texto(db, QString())},
        {QStringLiteral("Cuenta"), valorsql::texto(db, vb::Trim(util().AlinearIzquierda(vb::Trim(Cuenta), 15)))},
    };
    QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    ArmaValuesSQL(sentencia, campos, true);
    grabada = db.EjecutaConsultaSQL(sentencia);
  });
  return grabada;
}

bool GrabaAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Alta,
                     bool Modificacion, const vb::Variant& NoSeLee, const QString& Descripcion, const QString& Cuenta,
                     bool EsError) {
  QString complemento = IdComplemento;
  return GrabaAccionCpte(TC, IdComprobante, complemento, Alta, Modificacion, NoSeLee, Descripcion, Cuenta, EsError);
}

bool GrabaAuxErr(const QString& Sql, QString& Proceso, std::int32_t Error, const QString& Descripcion) {
  if (Proceso.isEmpty()) Proceso = vb::App::EXEName();
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);
  bool grabada = false;
  pasos.run([&] {
    db.AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, {}, ado::adOpenDynamic,
                      ado::adLockOptimistic, -1, true);
  });
  pasos.run([&] { rs.AddNew(); });
  pasos.run([&] { rs(QStringLiteral("Proceso")).setValue(vb::Variant(Proceso)); });
  pasos.run([&] {
    rs(QStringLiteral("Fecha")).setValue(vb::Variant(vb::Format(vb::Variant(vb::Now()), FormatoFechaHora())));
  });
  pasos.run([&] { rs(QStringLiteral("Error")).setValue(vb::Variant(Error)); });
  pasos.run([&] { rs(QStringLiteral("Descripcion")).setValue(vb::Variant(util().AlinearIzquierda(Descripcion, 250))); });
  pasos.run([&] { rs(QStringLiteral("sql")).setValue(vb::Variant(Sql)); });
  pasos.run([&] { rs(QStringLiteral("PC")).setValue(vb::Variant(corwprint::InfoSistema::instancia().NombreEquipo())); });
  pasos.run([&] { rs(QStringLiteral("Usuario")).setValue(vb::Variant(sesion().gUsuarioLogeado)); });
  pasos.run([&] {
    rs.Update();
    grabada = true;
  });
  pasos.run([&] { db.CierraRecordset(rs); });
  return grabada;
}

bool GrabaAuxErr(const QString& Sql, const QString& Proceso, std::int32_t Error, const QString& Descripcion) {
  QString proceso = Proceso;
  return GrabaAuxErr(Sql, proceso, Error, Descripcion);
}

bool ContieneApostrofe(const QString& Texto) { return vb::InStr(1, Texto, u"'") > 0; }

}  // namespace common
