#pragma once
// Writes rows into the database through ado::Connection: the fixed rows of a
// script, and generated rows through prepared Commands with bound values
// (never pasted into the text), gathered into INSERT statements of several
// rows each. Run inside one transaction, nothing is written to disk per row.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "RowSink.h"

namespace ado {
class Command;
class Connection;
}  // namespace ado

namespace initdb {

class DataLoader : public RowSink {
 public:
  explicit DataLoader(ado::Connection& cn);
  ~DataLoader() override;

  // Runs every statement of a script (see SqlScript); a failure raises
  // vb::VbError with the statement's start in the description.
  void runScript(const QString& text);

  void begin(const QString& table, const QStringList& columns) override;
  void row(const QList<vb::Variant>& values) override;
  void end() override;

  // Rows written so far, by table name.
  long long rowsWritten(const QString& table) const;
  long long rowsWritten() const { return total_; }

 private:
  QString insertText(int rows) const;
  void flush();

  ado::Connection& cn_;
  QString table_;
  QStringList columns_;
  int rowsPerStatement_ = 1;
  std::unique_ptr<ado::Command> insert_;  // prepared for rowsPerStatement_ rows
  QList<vb::Variant> pending_;            // values of the rows not written yet, row after row
  int pendingRows_ = 0;
  long long total_ = 0;
  QList<QPair<QString, long long>> counts_;
};

}  // namespace initdb
