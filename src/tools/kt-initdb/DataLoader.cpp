#include "DataLoader.h"

#include "SqlScript.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace initdb {

namespace {
// Rows per INSERT: fewer statements (and round trips to a server) without
// coming near the placeholder limits of the backends (SQLite 32766).
constexpr int kRowsPerStatement = 100;
constexpr int kValuesPerStatement = 30000;
}  // namespace

DataLoader::DataLoader(ado::Connection& cn) : cn_(cn) {}
DataLoader::~DataLoader() = default;

void DataLoader::runScript(const QString& text) {
  for (const QString& s : SqlScript::statements(text)) {
    try {
      cn_.Execute(s);
    } catch (vb::VbError& e) {
      e.Description = s.left(120).simplified() + QStringLiteral(": ") + e.Description;
      throw;
    }
  }
}

QString DataLoader::insertText(int rows) const {
  QString tuple = QStringLiteral("(?");
  for (qsizetype c = 1; c < columns_.size(); ++c) tuple += QStringLiteral(", ?");
  tuple += u')';
  QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(QStringLiteral(", ")));
  for (int r = 0; r < rows; ++r) {
    if (r) sql += QStringLiteral(",\n");
    sql += tuple;
  }
  return sql;
}

void DataLoader::begin(const QString& table, const QStringList& columns) {
  table_ = table;
  columns_ = columns;
  rowsPerStatement_ = qBound(1, kValuesPerStatement / int(qMax<qsizetype>(columns.size(), 1)), kRowsPerStatement);
  insert_ = std::make_unique<ado::Command>();
  insert_->setActiveConnection(cn_);
  insert_->setPrepared(true);
  insert_->setCommandText(insertText(rowsPerStatement_));
  pending_.clear();
  pending_.reserve(qsizetype(rowsPerStatement_) * columns.size());
  pendingRows_ = 0;
}

void DataLoader::row(const QList<vb::Variant>& values) {
  pending_.append(values);
  if (++pendingRows_ >= rowsPerStatement_) flush();
}

void DataLoader::end() {
  flush();
  insert_.reset();
}

void DataLoader::flush() {
  if (pendingRows_ == 0) return;
  const long long n = pendingRows_;
  try {
    if (pendingRows_ == rowsPerStatement_) {
      insert_->Execute(nullptr, pending_, ado::adExecuteNoRecords);
    } else {
      // The last rows of the table: a statement of their own, run once.
      ado::Command rest;
      rest.setActiveConnection(cn_);
      rest.setCommandText(insertText(pendingRows_));
      rest.Execute(nullptr, pending_, ado::adExecuteNoRecords);
    }
  } catch (vb::VbError& e) {
    e.Description = table_ + QStringLiteral(": ") + e.Description;
    throw;
  }
  pending_.clear();
  pendingRows_ = 0;
  total_ += n;
  for (auto& c : counts_)
    if (c.first == table_) {
      c.second += n;
      return;
    }
  counts_.append({table_, n});
}

long long DataLoader::rowsWritten(const QString& table) const {
  for (const auto& c : counts_)
    if (c.first.compare(table, Qt::CaseInsensitive) == 0) return c.second;
  return 0;
}

}  // namespace initdb
