#include "DataLoader.h"

#include <QDateTime>

#include "SqlScript.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace initdb {

namespace {
constexpr int kRowsPerStatement = 100;
constexpr qsizetype kCharsPerStatement = 256 * 1024;
}  // namespace

DataLoader::DataLoader(ado::Connection& cn) : cn_(cn) {}

QString DataLoader::literal(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return QStringLiteral("NULL");
    case vb::VarType::String: {
      QString s = v.toString();
      s.replace(QLatin1Char('\''), QStringLiteral("''"));
      return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    case vb::VarType::Boolean:
      return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case vb::VarType::Currency:
      return v.toCurrency().toString();
    case vb::VarType::Date:
      return QLatin1Char('\'') + v.toDate().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
             QLatin1Char('\'');
    case vb::VarType::Single:
    case vb::VarType::Double:
      return QString::number(v.toDouble(), 'g', 17);
    default:
      return v.toString();  // whole numbers
  }
}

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

void DataLoader::begin(const QString& table, const QStringList& columns) {
  table_ = table;
  head_ = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
  pending_.clear();
  pendingChars_ = 0;
}

void DataLoader::row(const QList<vb::Variant>& values) {
  QString tuple = QStringLiteral("(");
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i) tuple += QStringLiteral(", ");
    tuple += literal(values.at(i));
  }
  tuple += QLatin1Char(')');
  pendingChars_ += tuple.size();
  pending_.append(tuple);
  if (pending_.size() >= kRowsPerStatement || pendingChars_ >= kCharsPerStatement) flush();
}

void DataLoader::end() { flush(); }

void DataLoader::flush() {
  if (pending_.isEmpty()) return;
  const long long n = pending_.size();
  const QString sql = head_ + pending_.join(QStringLiteral(",\n"));
  pending_.clear();
  pendingChars_ = 0;
  try {
    cn_.Execute(sql);
  } catch (vb::VbError& e) {
    e.Description = table_ + QStringLiteral(": ") + e.Description;
    throw;
  }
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
