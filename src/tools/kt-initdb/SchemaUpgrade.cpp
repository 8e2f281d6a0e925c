#include "SchemaUpgrade.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "SchemaBuilder.h"
#include "SqlScript.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SubstringIndex.h"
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

// Indexes an earlier version made that one of the schema's now does the
// work of: kept, each would only slow every write of its table.
struct Reemplazado {
  const char* indice;
  const char* tabla;
};
constexpr Reemplazado kReemplazados[] = {
    {"IX_V_TARIFARIO_ARTICULO", "V_TARIFARIO"},
    {"IX_V_MA_ARTICULOS_DESCRIPCION", "V_MA_ARTICULOS"},
};

}  // namespace

bool SchemaUpgrade::run(ado::Connection& cn, UpgradeReport* report, QString* error) const {
  *report = UpgradeReport();
  QSqlDatabase db = cn.core()->db();
  // What the database holds, by upper-case name (PostgreSQL folds names to
  // lower case, SQLite keeps them as written).
  QHash<QString, QString> tablas, vistas;
  for (const QString& t : db.tables(QSql::Tables)) tablas.insert(t.toUpper(), t);
  for (const QString& v : db.tables(QSql::Views)) vistas.insert(v.toUpper(), v);

  QStringList nuevasTablas, vistasEsquema;
  // The schema's views that the database holds, as it names them: made
  // again from the schema, so that one made by an earlier version reads as
  // a fresh database's does.
  QStringList rehechas;
  QList<QPair<QString, QString>> columnas;  // table, column definition
  QList<QPair<QString, QString>> missing;   // index name, statement
  for (const QString& s : schema_.orderedStatements()) {
    const SqlScript::Kind kind = SqlScript::kindOf(s);
    const QString name = SqlScript::createdName(s);
    if (kind == SqlScript::Kind::Table) {
      const auto t = tablas.constFind(name.toUpper());
      if (t == tablas.constEnd()) {
        nuevasTablas << s;
        report->tables << name;
        continue;
      }
      const QSqlRecord campos = db.record(*t);
      for (const SqlScript::Column& c : SqlScript::columns(s)) {
        bool hay = false;
        for (int i = 0; i < campos.count() && !hay; ++i)
          hay = campos.fieldName(i).compare(c.name, Qt::CaseInsensitive) == 0;
        if (hay) continue;
        columnas.append({name, c.definition});
        report->columns << name + QLatin1Char('.') + c.name;
      }
    } else if (kind == SqlScript::Kind::Index) {
      bool exists = true;
      if (!indexExists(cn, name, &exists, error)) return false;
      if (!exists) missing.append({name, s});
    } else if (kind == SqlScript::Kind::View && !tablas.contains(name.toUpper())) {
      vistasEsquema << s;
      const auto v = vistas.constFind(name.toUpper());
      if (v == vistas.constEnd()) report->views << name;
      else rehechas << *v;
    }
  }

  QStringList reemplazados;  // DROP statements
  for (const Reemplazado& r : kReemplazados) {
    bool exists = false;
    if (!indexExists(cn, QLatin1String(r.indice), &exists, error)) return false;
    if (!exists) continue;
    reemplazados << QStringLiteral("DROP INDEX %1 ON %2").arg(QLatin1String(r.indice), QLatin1String(r.tabla));
    report->dropped << QLatin1String(r.indice);
  }

  try {
    ado::TransactionScope tx(cn);
    // A view is dropped before those it reads (the schema makes it after them).
    for (auto v = rehechas.crbegin(); v != rehechas.crend(); ++v) cn.Execute(QStringLiteral("DROP VIEW ") + *v);
    for (const QString& s : nuevasTablas) cn.Execute(s);
    for (const auto& [tabla, definicion] : columnas) cn.Execute(QStringLiteral("ALTER TABLE %1 ADD %2").arg(tabla, definicion));
    if (!missing.isEmpty()) {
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
    }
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
    for (const QString& s : reemplazados) cn.Execute(s);
    // Views last: they may read the tables and columns just made.
    for (const QString& s : vistasEsquema) cn.Execute(s);
    tx.commit();
  } catch (const vb::VbError& e) {
    *report = UpgradeReport();
    *error = QStringLiteral("No se pudo actualizar el esquema (la base quedó como estaba): %1").arg(e.Description);
    return false;
  }
  if (!ado::SubstringIndex::create(db, cn.backend(), error)) return false;
  return true;
}

}  // namespace initdb
