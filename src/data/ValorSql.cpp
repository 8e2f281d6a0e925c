#include "ValorSql.h"

#include "DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/vb/Variant.h"

namespace valorsql {

QString texto(DB_Dll& db, const QString& valor) { return db.SQLValue(vb::Variant(valor), QStringLiteral("'")).toString(); }

QString texto(DB_Dll& db, const vb::Variant& valor) { return db.SQLValue(valor, QStringLiteral("'")).toString(); }

QString importe(DB_Dll& db, const vb::Variant& valor) { return db.SQLValue(valor, QStringLiteral("@")).toString(); }

QString entero(DB_Dll& db, std::int64_t valor) {
  return db.SQLValue(vb::Variant(static_cast<long long>(valor)), QString()).toString();
}

QString fecha(DB_Dll& db, const vb::Date& valor) { return db.SQLValue(vb::Variant(valor), QStringLiteral("'")).toString(); }

namespace {

ado::Command orden(ado::Connection& cn, const QString& sql) {
  ado::Command cmd;
  cmd.setActiveConnection(cn);
  cmd.setCommandText(sql);
  return cmd;
}

}  // namespace

ado::Recordset consulta(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores) {
  return orden(cn, sql).Execute(nullptr, valores);
}

ado::Recordset consultaPreparada(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores) {
  ado::Command cmd = orden(cn, sql);
  cmd.setPrepared(true);
  return cmd.Execute(nullptr, valores);
}

long ejecutar(ado::Connection& cn, const QString& sql, const QList<vb::Variant>& valores) {
  long afectados = 0;
  orden(cn, sql).Execute(&afectados, valores, ado::adExecuteNoRecords);
  return afectados;
}

bool hayFila(const ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.BOF() && !rs.Eof(); }

QString sinNulo(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

bool enPostgres(DB_Dll& db) { return enPostgres(db.gCnn()); }
bool enPostgres(ado::Connection& cn) { return cn.backend() == ado::Backend::Postgres; }

}  // namespace valorsql
