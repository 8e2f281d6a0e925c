#include "SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/PgSupport.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VbError.h"

namespace initdb {

QList<SchemaFile> SchemaBuilder::embeddedFiles() {
  QList<SchemaFile> out;
  QDir dir(QStringLiteral(":/db/schema"));
  const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) out.append({name, QString::fromUtf8(f.readAll())});
  }
  return out;
}

SchemaBuilder::SchemaBuilder(QList<SchemaFile> files) : files_(std::move(files)) {
  std::sort(files_.begin(), files_.end(), [](const SchemaFile& a, const SchemaFile& b) { return a.name < b.name; });
}

QList<SchemaBuilder::Statement> SchemaBuilder::ordered() const {
  QList<Statement> first, views;
  for (const SchemaFile& f : files_) {
    for (const QString& s : SqlScript::statements(f.text)) {
      const SqlScript::Kind kind = SqlScript::kindOf(s);
      (kind == SqlScript::Kind::View ? views : first).append({f.name, s, kind});
    }
  }
  return first + views;
}

QStringList SchemaBuilder::orderedStatements() const {
  QStringList out;
  for (const Statement& s : ordered()) out.append(s.text);
  return out;
}

QList<SchemaObject> SchemaBuilder::objects() const {
  QList<SchemaObject> out;
  for (const Statement& s : ordered())
    if (s.kind == SqlScript::Kind::Table || s.kind == SqlScript::Kind::View)
      out.append({SqlScript::createdName(s.text), s.kind, s.file});
  return out;
}

bool SchemaBuilder::create(ado::Connection& cn, QString* error) const {
  for (const Statement& s : ordered()) {
    try {
      cn.Execute(s.text);
    } catch (const vb::VbError& e) {
      const QString what = SqlScript::createdName(s.text);
      *error = QStringLiteral("%1%2: %3")
                   .arg(s.file, what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what), e.Description);
      return false;
    }
  }
  // PostgreSQL's own indexes (collations the scripts cannot name), built
  // while the tables are still empty.
  if (cn.backend() == ado::Backend::Postgres && !ado::PgSupport::createIndexes(cn.core()->db(), error)) return false;
  return true;
}

}  // namespace initdb
