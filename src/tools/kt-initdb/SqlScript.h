#pragma once
// The statements of a script file of db/: batches separated by lines holding
// only GO, statements inside a batch ended by ";". Comments ("--" to the end
// of the line) are dropped; quotes ('...', '' inside) are respected.
#include <QList>
#include <QString>
#include <QStringList>

namespace initdb {

class SqlScript {
 public:
  enum class Kind { Table, Index, View, Other };

  static QStringList statements(const QString& text);

  // What a statement creates, from its first words.
  static Kind kindOf(const QString& statement);
  // The name of the table, view or index a CREATE statement creates; empty
  // for any other statement.
  static QString createdName(const QString& statement);

  // The column definitions of a CREATE TABLE statement, in order, each its
  // name and its whole definition ("CANTIDAD decimal(18,4) NULL DEFAULT 0");
  // table constraints (PRIMARY KEY (...), UNIQUE (...)) are no columns.
  struct Column {
    QString name, definition;
  };
  static QList<Column> columns(const QString& statement);
};

}  // namespace initdb
