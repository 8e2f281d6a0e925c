#pragma once
// The statements of a script file of db/: batches separated by lines holding
// only GO, statements inside a batch ended by ";". Comments ("--" to the end
// of the line) are dropped; quotes ('...', '' inside) are respected.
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
};

}  // namespace initdb
