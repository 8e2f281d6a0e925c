#pragma once
// Writes rows into the database through ado::Connection, in the program's
// own dialect: the fixed rows of a script, and generated rows gathered into
// INSERT statements of up to a hundred rows each. Values go in as literals
// (texts quoted with their quotes doubled, amounts with a point, dates
// day first as the translation expects them).
#include <QString>
#include <QStringList>

#include "RowSink.h"

namespace ado {
class Connection;
}

namespace initdb {

class DataLoader : public RowSink {
 public:
  explicit DataLoader(ado::Connection& cn);

  // Runs every statement of a script (see SqlScript); a failure raises
  // vb::VbError with the statement's start in the description.
  void runScript(const QString& text);

  void begin(const QString& table, const QStringList& columns) override;
  void row(const QList<vb::Variant>& values) override;
  void end() override;

  // Rows written so far, by table name.
  long long rowsWritten(const QString& table) const;
  long long rowsWritten() const { return total_; }

  // The SQL literal of a value.
  static QString literal(const vb::Variant& v);

 private:
  void flush();

  ado::Connection& cn_;
  QString table_;
  QString head_;
  QStringList pending_;
  qsizetype pendingChars_ = 0;
  long long total_ = 0;
  QList<QPair<QString, long long>> counts_;
};

}  // namespace initdb
