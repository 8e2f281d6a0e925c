#pragma once
// Builds the shared database's schema from the scripts of db/schema, which
// the program carries as resources: every table and index first (files in
// name order, statements in file order), then every view in the same order,
// so that a view may use the tables of any file.
#include <QList>
#include <QString>
#include <QStringList>

#include "SqlScript.h"

namespace ado {
class Connection;
}

namespace initdb {

struct SchemaFile {
  QString name;  // "05_tarifario.sql"
  QString text;
};

struct SchemaObject {
  QString name;
  SqlScript::Kind kind;  // Table or View
  QString file;
};

class SchemaBuilder {
 public:
  // The scripts built into the program, in name order.
  static QList<SchemaFile> embeddedFiles();

  explicit SchemaBuilder(QList<SchemaFile> files = embeddedFiles());

  // The statements in the order they run.
  QStringList orderedStatements() const;
  // The tables and views the scripts create.
  QList<SchemaObject> objects() const;

  // Runs the statements; stops at the first failure, with `error` naming the
  // file, the object and the database's message.
  bool create(ado::Connection& cn, QString* error) const;

 private:
  struct Statement {
    QString file;
    QString text;
    SqlScript::Kind kind;
  };
  QList<Statement> ordered() const;

  QList<SchemaFile> files_;
};

}  // namespace initdb
