#include "SchemaUpgrade.h"

#include <QSqlQuery>
#include <QVariant>

#include "SchemaBuilder.h"
#include "SqlScript.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/VbError.h"

namespace initdb {

namespace {

// The rows of a list that another row of the same list and article, stored
// before them, makes extra (rows without an article code may be several).
// `t` names the row looked at.
QString repetida(const QString& t) {
  return QStringLiteral("%1.IDARTICULO <> '' AND EXISTS (SELECT 1 FROM V_TARIFARIO o WHERE o.IDLISTA = %1.IDLISTA "
                        "AND o.TIPOLISTA = %1.TIPOLISTA AND o.IDARTICULO = %1.IDARTICULO AND o.ID < %1.ID)")
      .arg(t);
}

bool indexExists(ado::Connection& cn, const QString& name, bool* exists, QString* error) {
  QSqlQuery q(cn.core()->db());
  q.prepare(cn.backend() == ado::Backend::Postgres
                ? QStringLiteral("SELECT count(*) FROM pg_indexes WHERE lower(indexname) = lower(?)")
                : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)"));
  q.addBindValue(name);
  if (!q.exec() || !q.next()) {
    *error = QStringLiteral("No se pudo buscar el índice %1.").arg(name);
    return false;
  }
  *exists = q.value(0).toLongLong() > 0;
  return true;
}

}  // namespace

bool SchemaUpgrade::run(ado::Connection& cn, UpgradeReport* report, QString* error) const {
  *report = UpgradeReport();
  QList<QPair<QString, QString>> missing;  // name, statement
  for (const QString& s : schema_.orderedStatements()) {
    if (SqlScript::kindOf(s) != SqlScript::Kind::Index) continue;
    const QString name = SqlScript::createdName(s);
    bool exists = true;
    if (!indexExists(cn, name, &exists, error)) return false;
    if (!exists) missing.append({name, s});
  }
  if (missing.isEmpty()) return true;

  try {
    ado::TransactionScope tx(cn);
    ado::Recordset rs = cn.Execute(
        QStringLiteral("SELECT t.ID, t.IDLISTA, t.TIPOLISTA, t.IDARTICULO, (SELECT MIN(o.ID) FROM V_TARIFARIO o "
                       "WHERE o.IDLISTA = t.IDLISTA AND o.TIPOLISTA = t.TIPOLISTA AND o.IDARTICULO = t.IDARTICULO) "
                       "FROM V_TARIFARIO t WHERE ") +
        repetida(QStringLiteral("t")) + QStringLiteral(" ORDER BY t.ID"));
    for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext())
      report->removed << QStringLiteral("lista %1 %2, artículo %3: fila %4 (queda la fila %5)")
                             .arg(rs(1).Value().toString().trimmed(), rs(2).Value().toString().trimmed(),
                                  rs(3).Value().toString().trimmed(), rs(0).Value().toString(),
                                  rs(4).Value().toString());
    rs.Close();
    if (!report->removed.isEmpty()) {
      cn.Execute(QStringLiteral(
                     "INSERT INTO V_MV_PRECIOSHIS (FECHAHORA, IDARTICULO, IDUNIDAD, IDLISTA, OBSERVACIONES, MONEDA, "
                     "USUARIO, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8) "
                     "SELECT GETDATE(), t.IDARTICULO, t.IDUNIDAD, t.IDLISTA, 'BAJA POR DUPLICADO', "
                     "CAST(t.IDMONEDA AS varchar(4)), 'kt-initdb', t.COSTO, t.PRECIO1, t.PRECIO2, t.PRECIO3, "
                     "t.PRECIO4, t.PRECIO5, t.PRECIO6, t.PRECIO7, t.PRECIO8 FROM V_TARIFARIO t WHERE ") +
                 repetida(QStringLiteral("t")));
      cn.Execute(QStringLiteral("DELETE FROM V_TARIFARIO WHERE ") + repetida(QStringLiteral("V_TARIFARIO")));
    }
    for (const auto& [name, statement] : missing) {
      cn.Execute(statement);
      report->indexes << name;
    }
    tx.commit();
  } catch (const vb::VbError& e) {
    *report = UpgradeReport();
    *error = QStringLiteral("No se pudo actualizar el esquema (la base quedó como estaba): %1").arg(e.Description);
    return false;
  }
  return true;
}

}  // namespace initdb
