#include "InitDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "DataLoader.h"
#include "DatabaseTarget.h"
#include "DemoCatalog.h"
#include "DemoGenerator.h"
#include "SchemaBuilder.h"
#include "SchemaUpgrade.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/SubstringIndex.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/VbError.h"

namespace initdb {

namespace {

QString resourceText(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Falta el recurso %1.").arg(path);
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

// Every script of a resource folder but demo.sql (loaded first), in name
// order; how many ran.
int correrCarpeta(DataLoader& loader, const QString& carpeta, QString* error) {
  int corridos = 0;
  for (const QString& nombre : QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    if (nombre == QLatin1String("demo.sql")) continue;
    loader.runScript(resourceText(carpeta + u'/' + nombre, error));
    ++corridos;
  }
  return corridos;
}

// The article master's substring index, made once its rows are there (one
// build beats keeping it row by row through a million inserts).
bool indiceSubcadenas(ado::Connection& cn, QString* error) {
  return ado::SubstringIndex::create(cn.core()->db(), cn.backend(), error);
}

// The database as autovacuum leaves it once it has passed over what was
// written: the planner's statistics taken and, on PostgreSQL, the tables'
// pages marked all-visible. Until then a new PostgreSQL database has no
// statistics (a page of a 100,000-article list was planned on guesses: 0.95
// s) and an index-only scan goes to the table row of every entry it reads.
// SQLite keeps its statistics in sqlite_stat1 for the next connections: the
// tables (or indexes) named are analyzed there.
bool comoTrasElAutovacuum(ado::Connection& cn, const QStringList& sqlite, QString* error) {
  QSqlQuery q(cn.core()->db());
  if (cn.backend() == ado::Backend::Postgres) {
    // VACUUM runs outside any transaction, so not through the translator.
    if (q.exec(QStringLiteral("VACUUM (ANALYZE)"))) return true;
    *error = QStringLiteral("Error al calcular las estadísticas: %1").arg(q.lastError().text());
    return false;
  }
  for (const QString& nombre : sqlite)
    if (!q.exec(QStringLiteral("ANALYZE ") + nombre)) {
      *error = QStringLiteral("Error al calcular las estadísticas: %1").arg(q.lastError().text());
      return false;
    }
  return true;
}

bool build(const InitDbOptions& o, const DatabaseTarget& target, InitDbReport* report, QString* error) {
  ado::Connection cn;
  try {
    cn.Open(target.connectionString(), target.user(), target.password());
    // The demo's statements over a whole catalogue of a million articles run
    // longer than a window's time-out on a busy server: none there. (On
    // SQLite the time-out is how long a busy file is waited for: it stays.)
    if (target.kind() == DatabaseTarget::Kind::Postgres) cn.setCommandTimeout(0);
  } catch (const vb::VbError& e) {
    *error = QStringLiteral("No se pudo abrir %1: %2").arg(target.describe(), e.Description);
    return false;
  }

  QElapsedTimer clock;
  clock.start();
  const SchemaBuilder schema;
  if (schema.objects().isEmpty()) {
    *error = QStringLiteral("El programa no trae los archivos del esquema.");
    return false;
  }
  if (!schema.create(cn, error)) return false;
  for (const SchemaObject& obj : schema.objects())
    (obj.kind == SqlScript::Kind::View ? report->views : report->tables)++;
  report->schemaSeconds = clock.elapsed() / 1000.0;

  const int articles = o.articles >= 0 ? o.articles : (o.demo ? DemoGenerator::kDemoArticles : -1);
  if (articles < 0) return indiceSubcadenas(cn, error);

  clock.restart();
  const QString fixed = resourceText(QStringLiteral(":/db/demo/demo.sql"), error);
  const QString lines = resourceText(QStringLiteral(":/db/demo/articulos.txt"), error);
  if (fixed.isEmpty() || lines.isEmpty()) return false;
  const DemoCatalog catalog = DemoCatalog::parse(lines, error);
  if (catalog.lines().isEmpty()) return false;

  DataLoader loader(cn);
  try {
    // One transaction that stands or falls whole: no savepoint per statement.
    ado::TransactionScope tx(cn);
    loader.runScript(fixed);
    DemoGenerator(catalog, articles, o.today).generate(loader);
    // The other demo files, in name order, once the articles are there:
    // rows that hang off the articles and changes to some of them.
    correrCarpeta(loader, QStringLiteral(":/db/demo"), error);
    if (o.super && correrCarpeta(loader, QStringLiteral(":/db/demo/super"), error) == 0) {
      *error = QStringLiteral("El programa no trae los archivos de la demostración del supermercado.");
      return false;
    }
    tx.commit();
  } catch (const vb::VbError& e) {
    *error = QStringLiteral("Error al cargar los datos: %1").arg(e.Description);
    return false;
  }
  if (!indiceSubcadenas(cn, error)) return false;
  QStringList tablas;
  for (const SchemaObject& obj : schema.objects())
    if (obj.kind == SqlScript::Kind::Table) tablas << obj.name;
  if (!comoTrasElAutovacuum(cn, tablas, error)) return false;
  report->articles = loader.rowsWritten(QStringLiteral("V_MA_ARTICULOS"));
  report->listRows = loader.rowsWritten(QStringLiteral("V_TARIFARIO"));
  report->rows = loader.rowsWritten();
  report->dataSeconds = clock.elapsed() / 1000.0;
  return true;
}

bool upgrade(const DatabaseTarget& target, InitDbReport* report, QString* error) {
  ado::Connection cn;
  try {
    cn.Open(target.connectionString(), target.user(), target.password());
    // An index over a million rows, and the vacuum after it, take longer
    // than a window's time-out.
    if (target.kind() == DatabaseTarget::Kind::Postgres) cn.setCommandTimeout(0);
  } catch (const vb::VbError& e) {
    *error = QStringLiteral("No se pudo abrir %1: %2").arg(target.describe(), e.Description);
    return false;
  }
  const SchemaBuilder schema;
  UpgradeReport r;
  if (!SchemaUpgrade(schema).run(cn, &r, error)) return false;
  // What the upgrade wrote or indexed, as autovacuum would leave it.
  if (!comoTrasElAutovacuum(cn, r.indexes, error)) return false;
  report->tablasNuevas = r.tables;
  report->columnasNuevas = r.columns;
  report->vistasNuevas = r.views;
  report->indexes = r.indexes;
  report->indexesDropped = r.dropped;
  report->removed = r.removed;
  return true;
}

}  // namespace

bool InitDb::run(const InitDbOptions& o, InitDbReport* report, QString* error) {
  *report = InitDbReport();
  const DatabaseTarget target = DatabaseTarget::parse(o.target, o.user, o.password);
  if (target.kind() == DatabaseTarget::Kind::Invalid) {
    *error = target.error();
    return false;
  }
  report->target = target.describe();

  bool exists = false, holds = false;
  if (!target.inspect(&exists, &holds, error)) return false;
  if (o.upgrade) {
    if (!holds) {
      *error = QStringLiteral("%1 no tiene datos: no hay nada que actualizar.").arg(target.describe());
      return false;
    }
    return upgrade(target, report, error);
  }
  if (holds && !o.force) {
    *error = QStringLiteral("%1 ya tiene datos; use --force para reemplazarla.").arg(target.describe());
    return false;
  }
  if (!target.createEmpty(holds, error)) return false;

  if (build(o, target, report, error)) return true;
  // Remove what this run made; an empty PostgreSQL database that was there
  // before (perhaps with its own owner and rights) is left in place.
  if (target.kind() == DatabaseTarget::Kind::Sqlite || !exists || holds) {
    QString ignored;
    target.drop(&ignored);
  } else {
    *error += QStringLiteral(" (la base quedó a medio crear; repita con --force)");
  }
  return false;
}

bool InitDb::nombrarImagenes(const InitDbOptions& o, const QList<QPair<QString, QString>>& rutas, QString* error) {
  const DatabaseTarget target = DatabaseTarget::parse(o.target, o.user, o.password);
  try {
    ado::Connection cn;
    cn.Open(target.connectionString(), target.user(), target.password());
    ado::Command cambio;
    cambio.setActiveConnection(cn);
    cambio.setCommandText(QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = ? WHERE IDARTICULO = ?"));
    for (const auto& [articulo, ruta] : rutas)
      cambio.Execute(nullptr, QList<vb::Variant>{vb::Variant(ruta), vb::Variant(articulo)}, ado::adExecuteNoRecords);
  } catch (const vb::VbError& e) {
    *error = e.Description;
    return false;
  }
  return true;
}

}  // namespace initdb
