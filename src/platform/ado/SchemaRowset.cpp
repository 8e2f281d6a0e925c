#include "SchemaRowset.h"

#include "ConnectionCore.h"
#include "ErrorMapper.h"
#include "FieldInfo.h"
#include "FieldType.h"
#include "RecordsetBuffer.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ado {

namespace {

using Kind = BackendChoice::Kind;

FieldInfo column(const char* name, int type, long size = 0) {
  FieldInfo f;
  f.name = QString::fromLatin1(name);
  f.type = type;
  f.definedSize = size ? size : (type == adInteger ? 4 : type == adBoolean ? 2 : 128);
  return f;
}

struct Table {
  QString schema;
  QString name;
  QString type;  // "TABLE" or "VIEW"
};

struct Column {
  QString table;
  QString name;
  int ordinal = 0;
  QVariant defaultValue;
  bool nullable = true;
  FieldInfo info;
  unsigned tableOid = 0;  // PostgreSQL
};

QString restriction(const QStringList& r, int i) { return i < r.size() ? r.at(i).trimmed() : QString(); }

bool matches(const QString& wanted, const QString& name) {
  return wanted.isEmpty() || wanted.compare(name, Qt::CaseInsensitive) == 0;
}

bool catalogMatches(const ConnectionCore& core, const QString& wanted) {
  if (wanted.isEmpty() || wanted.compare(core.choice().database, Qt::CaseInsensitive) == 0) return true;
  return core.choice().kind == Kind::Sqlite &&
         wanted.compare(QFileInfo(core.choice().sqliteFile).completeBaseName(), Qt::CaseInsensitive) == 0;
}

bool query(ConnectionCore& core, QSqlQuery& q, const QString& sql) {
  q.setForwardOnly(true);
  if (q.exec(sql)) return true;
  core.errors.Append(ErrorMapper::fromStatement(q.lastError(), core.choice().kind));
  return false;
}

std::vector<Table> tables(ConnectionCore& core) {
  std::vector<Table> out;
  QSqlQuery q(core.db());
  switch (core.choice().kind) {
    case Kind::Sqlite:
      if (query(core, q, QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name")))
        while (q.next())
          out.push_back({QStringLiteral("dbo"), q.value(0).toString(), q.value(1).toString().toUpper()});
      break;
    case Kind::Postgres:
      if (query(core, q, QStringLiteral("SELECT table_schema, table_name, table_type FROM information_schema.tables "
                                        "WHERE table_schema = current_schema() ORDER BY table_type, table_name")))
        while (q.next())
          out.push_back({q.value(0).toString(), q.value(1).toString(),
                         q.value(2).toString() == QLatin1String("VIEW") ? QStringLiteral("VIEW")
                                                                        : QStringLiteral("TABLE")});
      break;
    default:
      for (const QString& t : core.db().tables(QSql::Tables)) out.push_back({QStringLiteral("dbo"), t, QStringLiteral("TABLE")});
      for (const QString& t : core.db().tables(QSql::Views)) out.push_back({QStringLiteral("dbo"), t, QStringLiteral("VIEW")});
  }
  return out;
}

std::vector<Column> columnsOf(ConnectionCore& core, const Table& table) {
  std::vector<Column> out;
  QSqlQuery q(core.db());
  switch (core.choice().kind) {
    case Kind::Sqlite:
      if (!query(core, q, QStringLiteral("PRAGMA table_info(%1)")
                              .arg(core.db().driver()->escapeIdentifier(table.name, QSqlDriver::TableName))))
        break;
      while (q.next()) {
        Column c;
        c.table = table.name;
        c.ordinal = q.value(0).toInt() + 1;
        c.name = q.value(1).toString();
        FieldType::fromDeclared(q.value(2).toString(), c.info);
        if (c.info.typeFromValues) FieldType::fromDeclared(QStringLiteral("text"), c.info);
        c.nullable = q.value(3).toInt() == 0 && q.value(5).toInt() == 0;
        c.defaultValue = q.value(4);
        out.push_back(c);
      }
      break;
    case Kind::Postgres: {
      q.prepare(QStringLiteral(
          "SELECT column_name, ordinal_position, column_default, is_nullable, udt_name, domain_name, "
          "character_maximum_length, numeric_precision, numeric_scale, "
          "format('%I.%I', table_schema, table_name)::regclass::oid::int8 FROM information_schema.columns "
          "WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"));
      q.addBindValue(table.schema);
      q.addBindValue(table.name);
      if (!q.exec()) {
        core.errors.Append(ErrorMapper::fromStatement(q.lastError(), core.choice().kind));
        break;
      }
      while (q.next()) {
        Column c;
        c.table = table.name;
        c.name = q.value(0).toString();
        c.ordinal = q.value(1).toInt();
        c.defaultValue = q.value(2);
        c.nullable = q.value(3).toString() == QLatin1String("YES");
        const QString udt = q.value(4).toString();
        const bool numeric = udt == QLatin1String("numeric");
        FieldType::fromPostgres(udt, numeric ? q.value(7).toInt() : q.value(6).toInt(), q.value(8).toInt(), c.info);
        if (q.value(5).toString().compare(QLatin1String("bit"), Qt::CaseInsensitive) == 0)
          FieldType::fromDeclared(QStringLiteral("bit"), c.info);
        if (udt == QLatin1String("bpchar") && q.isNull(6)) c.tableOid = unsigned(q.value(9).toLongLong());
        out.push_back(c);
      }
      q.finish();  // the widths below may read the catalogue
      for (Column& c : out)
        if (const int w = c.tableOid ? core.declaredTextWidth(c.tableOid, c.ordinal) : 0; w > 0) c.info.definedSize = w;
      break;
    }
    default: {
      const QSqlRecord rec = core.db().record(table.name);
      for (int i = 0; i < rec.count(); ++i) {
        Column c;
        c.table = table.name;
        c.name = rec.fieldName(i);
        c.ordinal = i + 1;
        c.nullable = rec.field(i).requiredStatus() != QSqlField::Required;
        c.defaultValue = rec.field(i).defaultValue();
        FieldType::fromOdbc(rec.field(i).typeID(), rec.field(i).length(), rec.field(i).precision(), c.info);
        out.push_back(c);
      }
    }
  }
  return out;
}

std::shared_ptr<RecordsetBuffer> tablesRowset(ConnectionCore& core, const QStringList& r) {
  auto buf = std::make_shared<RecordsetBuffer>(QList<FieldInfo>{
      column("TABLE_CATALOG", adVarWChar), column("TABLE_SCHEMA", adVarWChar), column("TABLE_NAME", adVarWChar),
      column("TABLE_TYPE", adVarWChar), column("DESCRIPTION", adVarWChar)});
  if (!catalogMatches(core, restriction(r, 0))) return buf;
  for (const Table& t : tables(core)) {
    if (!matches(restriction(r, 2), t.name) || !matches(restriction(r, 3), t.type)) continue;
    const qsizetype row = buf->appendRow();
    buf->setValue(row, 0, core.choice().database);
    buf->setValue(row, 1, t.schema);
    buf->setValue(row, 2, t.name);
    buf->setValue(row, 3, t.type);
  }
  return buf;
}

std::shared_ptr<RecordsetBuffer> columnsRowset(ConnectionCore& core, const QStringList& r) {
  auto buf = std::make_shared<RecordsetBuffer>(QList<FieldInfo>{
      column("TABLE_CATALOG", adVarWChar), column("TABLE_SCHEMA", adVarWChar), column("TABLE_NAME", adVarWChar),
      column("COLUMN_NAME", adVarWChar), column("ORDINAL_POSITION", adInteger), column("COLUMN_HASDEFAULT", adBoolean),
      column("COLUMN_DEFAULT", adVarWChar), column("IS_NULLABLE", adBoolean), column("DATA_TYPE", adInteger),
      column("CHARACTER_MAXIMUM_LENGTH", adInteger), column("NUMERIC_PRECISION", adInteger),
      column("NUMERIC_SCALE", adInteger)});
  if (!catalogMatches(core, restriction(r, 0))) return buf;
  for (const Table& t : tables(core)) {
    if (!matches(restriction(r, 2), t.name)) continue;
    for (const Column& c : columnsOf(core, t)) {
      if (!matches(restriction(r, 3), c.name)) continue;
      const qsizetype row = buf->appendRow();
      buf->setValue(row, 0, core.choice().database);
      buf->setValue(row, 1, t.schema);
      buf->setValue(row, 2, t.name);
      buf->setValue(row, 3, c.name);
      buf->setValue(row, 4, c.ordinal);
      buf->setValue(row, 5, !c.defaultValue.isNull());
      if (!c.defaultValue.isNull()) buf->setValue(row, 6, c.defaultValue.toString());
      buf->setValue(row, 7, c.nullable);
      buf->setValue(row, 8, FieldType::schemaType(c.info.type));
      if (FieldType::isText(c.info.type)) buf->setValue(row, 9, int(c.info.definedSize));
      if (FieldType::isNumeric(c.info.type) && c.info.type != adBoolean) {
        buf->setValue(row, 10, c.info.precision);
        if (c.info.numericScale >= 0) buf->setValue(row, 11, c.info.numericScale);
      }
    }
  }
  return buf;
}

}  // namespace

std::shared_ptr<RecordsetBuffer> SchemaRowset::build(ConnectionCore& core, SchemaEnum schema,
                                                     const QStringList& restrictions) {
  switch (schema) {
    case adSchemaTables: return tablesRowset(core, restrictions);
    case adSchemaColumns: return columnsRowset(core, restrictions);
  }
  Error e = ErrorMapper::make(0, {}, core.choice().kind);
  e.Number = hr::kUnspecified;
  e.Description = QStringLiteral("El proveedor no admite este esquema (%1).").arg(int(schema));
  core.errors.Append(e);
  return std::make_shared<RecordsetBuffer>();
}

}  // namespace ado
